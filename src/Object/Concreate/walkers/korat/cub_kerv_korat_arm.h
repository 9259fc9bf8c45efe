// The Korat's plain arm.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_models.h"

class CubKervKoratArm_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50291;

  // The -1 names no point to keep current at a distance; the weapon arm passes its launch point
  // here.
  CubKervKoratArm_CL() : CubWalkerPart_CL(CubKervKoratModels::kArm, kTypeId, -1) {}
};
