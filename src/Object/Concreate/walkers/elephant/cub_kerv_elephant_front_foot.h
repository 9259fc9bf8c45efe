// The Elephant's front foot; its sole point 50 bounds the box at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_models.h"

class CubKervElephantFrontFoot_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50304;

  CubKervElephantFrontFoot_CL() : CubWalkerPart_CL(CubKervElephantModels::kFrontFoot, kTypeId, 50) {}
};
