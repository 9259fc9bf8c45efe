// The Type-9's an arm; the hand hangs at point 92. The right arm is the same class mirrored.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_models.h"

class CubKervType9Arm_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50262;

  CubKervType9Arm_CL() : CubWalkerPart_CL(CubKervType9Models::kArm, kTypeId, -1) {}
};
