// The Type-13's rotary gun; the muzzle point 52 lies on the roll axis and stays current at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13_models.h"

class CubKervType13Gun_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50282;

  CubKervType13Gun_CL() : CubWalkerPart_CL(CubKervType13Models::kGun, kTypeId, 52) {}
};
