// The Korat's foot; the sole point 88 stays current at any distance for the box.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_models.h"

class CubKervKoratFoot_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50296;

  CubKervKoratFoot_CL() : CubWalkerPart_CL(CubKervKoratModels::kFoot, kTypeId, 88) {}
};
