// The V19E1's missile launcher on the back; point 24 is the launch point.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_models.h"

class CubV19e1Kem_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50257;

  CubV19e1Kem_CL() : CubWalkerPart_CL(CubV19e1Models::kKem, kTypeId, 24) {}
};
