// The Valiant's the crested head with its flat-painted sensor.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_models.h"

class CubValiantHead_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50381;

  CubValiantHead_CL() : CubWalkerPart_CL(CubValiantModels::kHead, kTypeId, -1) {}
};
