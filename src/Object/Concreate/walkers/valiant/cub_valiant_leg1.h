// The Valiant's an upper leg; the knee is point 46.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_models.h"

class CubValiantLeg1_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50385;

  CubValiantLeg1_CL() : CubWalkerPart_CL(CubValiantModels::kLeg1, kTypeId, -1) {}
};
