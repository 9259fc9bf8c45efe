// A V19E1 cannon arm; point 24 is the cannon's muzzle. The second arm is mirrored.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_models.h"

class CubV19e1Arm_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50252;

  CubV19e1Arm_CL() : CubWalkerPart_CL(CubV19e1Models::kArm, kTypeId, 24) {}
};
