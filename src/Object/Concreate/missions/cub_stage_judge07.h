// The referee of the seventh mission: the command vehicle and the train both count.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_stage_judge01.h"

class CubStageJudge07_CL : public CubStageJudge01_CL {
 public:
  static constexpr std::int32_t kTypeId = 40206;
  static constexpr std::int32_t kTimeLimit = 6269;
  // Mission time at which time runs out.
  static constexpr std::uint32_t kTimeUp = 6300;

  CubStageJudge07_CL() { InterceptorsLeft = 3; }
  std::int32_t GetTypeId() override { return kTypeId; }

 protected:
  std::uint32_t InterceptorThreshold() const override { return 450; }
  std::int32_t InterceptorType() const override { return 9990; }
  bool PlacesEye() const override { return false; }
  void RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) override;
};
