// The M16's a foot; its sole point 34 stays current at any distance for the machine's box. One class serves both variants: a part made
// from a variant-19 id reports the variant-18 id.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_models.h"

class CubKervM16Foot_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50219;

  CubKervM16Foot_CL() : CubWalkerPart_CL(CubKervM16Models::kFoot, kTypeId, 34) {}
};
