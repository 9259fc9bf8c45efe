// The V19E1's heavy gun on the body's front; point 34 is its muzzle.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_models.h"

class CubV19e1Gun_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50251;

  CubV19e1Gun_CL() : CubWalkerPart_CL(CubV19e1Models::kGun, kTypeId, 34) {}
};
