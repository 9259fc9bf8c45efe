// The Elephant's rear foot; its sole point 35 bounds the box at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_models.h"

class CubKervElephantRearFoot_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50307;

  CubKervElephantRearFoot_CL() : CubWalkerPart_CL(CubKervElephantModels::kRearFoot, kTypeId, 35) {}
};
