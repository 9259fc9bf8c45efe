// A V19E1 lower leg; the foot hangs at its point 26.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_models.h"

class CubV19e1Leg2_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50254;

  CubV19e1Leg2_CL() : CubWalkerPart_CL(CubV19e1Models::kLeg2, kTypeId, -1) {}
};
