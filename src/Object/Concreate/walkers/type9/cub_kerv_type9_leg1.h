// The Type-9's an upper leg; the knee is point 44.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_models.h"

class CubKervType9Leg1_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50266;

  CubKervType9Leg1_CL() : CubWalkerPart_CL(CubKervType9Models::kLeg1, kTypeId, -1) {}
};
