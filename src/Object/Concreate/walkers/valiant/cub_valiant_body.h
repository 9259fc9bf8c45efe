// The Valiant's the chest; the head hangs at point 185, the left arm at 186, the right arm at 187.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_models.h"

class CubValiantBody_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50380;

  CubValiantBody_CL() : CubWalkerPart_CL(CubValiantModels::kBody, kTypeId, -1) {}
};
