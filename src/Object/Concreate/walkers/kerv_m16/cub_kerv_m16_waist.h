// The M16's the waist; the legs hang at points 60 and 61. One class serves both variants: a part made
// from a variant-19 id reports the variant-18 id.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_models.h"

class CubKervM16Waist_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50216;

  CubKervM16Waist_CL() : CubWalkerPart_CL(CubKervM16Models::kWaist, kTypeId, -1) {}
};
