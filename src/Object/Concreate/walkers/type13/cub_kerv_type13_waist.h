// The Type-13's waist; the legs hang at points 59 and 58.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13_models.h"

class CubKervType13Waist_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50283;

  CubKervType13Waist_CL() : CubWalkerPart_CL(CubKervType13Models::kWaist, kTypeId, -1) {}
};
