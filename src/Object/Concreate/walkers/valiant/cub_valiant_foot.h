// The Valiant's a foot with its flat-painted toe guard; its sole point 30 stays current for the machine's box.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_models.h"

class CubValiantFoot_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50387;

  CubValiantFoot_CL() : CubWalkerPart_CL(CubValiantModels::kFoot, kTypeId, 30) {}
};
