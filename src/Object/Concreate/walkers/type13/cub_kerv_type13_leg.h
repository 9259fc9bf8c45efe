// The Type-13's leg; the foot hangs at point 20.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13_models.h"

class CubKervType13Leg_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50284;

  CubKervType13Leg_CL() : CubWalkerPart_CL(CubKervType13Models::kLeg, kTypeId, -1) {}
};
