// The Korat's weapon arm: the arm with two launcher boxes; both launch points,
// 142 (upper) and 143 (lower), stay current at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_models.h"

class CubKervKoratArmWp_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50292;
  static constexpr std::int32_t kUpperLaunchPoint = 142;
  static constexpr std::int32_t kLowerLaunchPoint = 143;

  CubKervKoratArmWp_CL() : CubWalkerPart_CL(CubKervKoratModels::kArmWp, kTypeId, kUpperLaunchPoint) {}

  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override {
    CubWalkerPart_CL::Init3d(system, pose, angles, texture_table);
    LodPoints[1] = kLowerLaunchPoint;
    LodPoints[2] = -1;
  }
};
