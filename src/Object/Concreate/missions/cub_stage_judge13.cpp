#include "Object/Concreate/missions/cub_stage_judge13.h"

void CubStageJudge13_CL::FixedRowStart(std::int32_t scenario, CubPose* base,
                                       std::int32_t* start) const {
  *base = CubPose{};
  *start = 300000;
  if (scenario >= 1469) {
    // The transports come in high and from further out.
    base->y = -30000;
    *start = 500000;
  }
}

CubPose CubStageJudge13_CL::UnitOffset(std::int32_t type, std::int32_t i,
                                       std::int32_t start) const {
  if (type != 11001 && type != 36) return CubStageJudge12_CL::UnitOffset(type, i, start);
  // Big aircraft fly wider apart and fan out sideways.
  CubPose v;
  v.x = i == 1 ? 18000 : i == 2 ? -30000 : 0;
  v.z = -(start + 15000 * i);
  return v;
}
