// The Type-13's barrel chest; the arms hang at points 107 and 106, the gun at 6.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13_models.h"

class CubKervType13Body_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50280;

  CubKervType13Body_CL() : CubWalkerPart_CL(CubKervType13Models::kBody, kTypeId, -1) {}
};
