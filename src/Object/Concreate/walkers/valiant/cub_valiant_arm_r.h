// The Valiant's right arm with the gun; its muzzle 44 stays current at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_models.h"

class CubValiantArmR_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50384;

  CubValiantArmR_CL() : CubWalkerPart_CL(CubValiantModels::kArmR, kTypeId, 44) {}
};
