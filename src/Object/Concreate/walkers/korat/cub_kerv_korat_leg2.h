// The Korat's lower leg; the foot hangs at point 36.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_models.h"

class CubKervKoratLeg2_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50295;

  CubKervKoratLeg2_CL() : CubWalkerPart_CL(CubKervKoratModels::kLeg2, kTypeId, -1) {}
};
