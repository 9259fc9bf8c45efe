// The Bmx's gun: its muzzle, point 12, stays current at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_models.h"
#include "Object/Concreate/walkers/cub_walker_part.h"

class CubKervBmxGun_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50198;

  CubKervBmxGun_CL() : CubWalkerPart_CL(CubKervBmxModels::kGun, kTypeId, 12) {}
};
