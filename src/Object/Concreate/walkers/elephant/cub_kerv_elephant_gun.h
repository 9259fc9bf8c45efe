// The Elephant's cannon barrel; its muzzle point 26 stays current at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_models.h"

class CubKervElephantGun_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50301;

  CubKervElephantGun_CL() : CubWalkerPart_CL(CubKervElephantModels::kGun, kTypeId, 26) {}
};
