// The Korat's upper leg; the lower leg hangs at point 26.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_models.h"

class CubKervKoratLeg1_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50294;

  CubKervKoratLeg1_CL() : CubWalkerPart_CL(CubKervKoratModels::kLeg1, kTypeId, -1) {}
};
