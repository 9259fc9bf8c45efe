// The M16's the torso with its shoulder pods and back pack; the head hangs at point 152, the arms at 154 and 153. One class serves both variants: a part made
// from a variant-19 id reports the variant-18 id.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_models.h"

class CubKervM16Body_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50211;

  CubKervM16Body_CL() : CubWalkerPart_CL(CubKervM16Models::kBody, kTypeId, -1) {}
};
