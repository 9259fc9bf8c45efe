// The Type-9's the hand with the rifle; the muzzle point 44 stays current at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_models.h"

class CubKervType9HandWp_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50264;

  CubKervType9HandWp_CL() : CubWalkerPart_CL(CubKervType9Models::kHandWp, kTypeId, 44) {}
};
