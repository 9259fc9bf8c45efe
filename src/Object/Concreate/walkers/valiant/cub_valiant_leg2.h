// The Valiant's a lower leg; the ankle is point 38.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_models.h"

class CubValiantLeg2_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50386;

  CubValiantLeg2_CL() : CubWalkerPart_CL(CubValiantModels::kLeg2, kTypeId, -1) {}
};
