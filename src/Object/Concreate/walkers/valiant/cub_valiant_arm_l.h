// The Valiant's left arm with the twin heavy gun; its muzzles 60 and 65 stay current at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_models.h"

class CubValiantArmL_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50383;

  CubValiantArmL_CL() : CubWalkerPart_CL(CubValiantModels::kArmL, kTypeId, 60) {}
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override {
    CubWalkerPart_CL::Init3d(system, pose, angles, texture_table);
    LodPoints[1] = 65;
  }
};
