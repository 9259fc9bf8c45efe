#include "Object/Concreate/player/cub_player_dummy3.h"

#include <cstring>

namespace {

// Where the launchers of the machine it stands for sit; the rest stay at the origin.
constexpr std::int32_t kWritten[4][3] = {
    {-400, -400, -100}, {-400, -50, 2000}, {-400, -400, -2000}, {-480, -40, -800}};

}  // namespace

void CubPlayerDummy3_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                const int* texture_table) {
  // The base setup is called with the point buffer and its count already in place; keep that
  // order.
  CubObjBase_CL::ModelPoints = Points;
  ModelPointCount = kModelPointCount;
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(1500);
  SetStateFlags(0);
  SetSensorRanges(90000, 2000, 35000);
  SetAimJoints(0, 0);
  std::memset(Name, 0, sizeof Name);
  // The cleared buffer and the size less one keep the name null-terminated, even if it were cut.
  std::strncpy(Name, "KERV TYPE-12", sizeof Name - 1);
}

void CubPlayerDummy3_CL::BuildModel(std::uint8_t /*far_flag*/) {
  for (int i = 0; i < 4; ++i) {
    Points[i].x = kWritten[i][0];
    Points[i].y = kWritten[i][1];
    Points[i].z = kWritten[i][2];
  }
}

CubBoundingBox CubPlayerDummy3_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-180, -180, 360, 360, 1000, 1000);
}
