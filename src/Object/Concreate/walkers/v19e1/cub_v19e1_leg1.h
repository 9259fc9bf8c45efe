// A V19E1 upper leg; the lower leg hangs at its point 12.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_models.h"

class CubV19e1Leg1_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50253;

  CubV19e1Leg1_CL() : CubWalkerPart_CL(CubV19e1Models::kLeg1, kTypeId, -1) {}
};
