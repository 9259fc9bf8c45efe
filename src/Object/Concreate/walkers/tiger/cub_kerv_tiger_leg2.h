// The Tiger's lower leg, one of four.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_models.h"

class CubKervTigerLeg2_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50124;

  CubKervTigerLeg2_CL() : CubWalkerPart_CL(CubKervTigerModels::kLeg2, kTypeId, -1) {}
};
