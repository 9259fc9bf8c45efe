// The Type-9's the waist; the legs hang at points 80 and 79.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_models.h"

class CubKervType9Waist_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50265;

  CubKervType9Waist_CL() : CubWalkerPart_CL(CubKervType9Models::kWaist, kTypeId, -1) {}
};
