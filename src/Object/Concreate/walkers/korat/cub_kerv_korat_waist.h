// The Korat's waist; the legs hang at points 34 and 35.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_models.h"

class CubKervKoratWaist_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50293;

  CubKervKoratWaist_CL() : CubWalkerPart_CL(CubKervKoratModels::kWaist, kTypeId, -1) {}
};
