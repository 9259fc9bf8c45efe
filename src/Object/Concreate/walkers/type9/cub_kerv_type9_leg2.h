// The Type-9's a lower leg; the ankle is point 30.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_models.h"

class CubKervType9Leg2_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50267;

  CubKervType9Leg2_CL() : CubWalkerPart_CL(CubKervType9Models::kLeg2, kTypeId, -1) {}
};
