// The Type-13's arm, built for the right side; the left one is its mirror.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13_models.h"

class CubKervType13Arm_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50281;

  CubKervType13Arm_CL() : CubWalkerPart_CL(CubKervType13Models::kArm, kTypeId, -1) {}
};
