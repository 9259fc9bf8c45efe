// The Korat's chest; the weapon arm hangs at point 179, the arm at 178.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_models.h"

class CubKervKoratBody_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50290;

  CubKervKoratBody_CL() : CubWalkerPart_CL(CubKervKoratModels::kBody, kTypeId, -1) {}
};
