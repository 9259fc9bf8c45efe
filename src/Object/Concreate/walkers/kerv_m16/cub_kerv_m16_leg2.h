// The M16's a lower leg; the ankle is point 49. One class serves both variants: a part made
// from a variant-19 id reports the variant-18 id.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_models.h"

class CubKervM16Leg2_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50218;

  CubKervM16Leg2_CL() : CubWalkerPart_CL(CubKervM16Models::kLeg2, kTypeId, -1) {}
};
