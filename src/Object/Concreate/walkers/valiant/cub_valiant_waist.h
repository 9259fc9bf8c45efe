// The Valiant's the waist; the legs hang at points 82 and 81.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_models.h"

class CubValiantWaist_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50382;

  CubValiantWaist_CL() : CubWalkerPart_CL(CubValiantModels::kWaist, kTypeId, -1) {}
};
