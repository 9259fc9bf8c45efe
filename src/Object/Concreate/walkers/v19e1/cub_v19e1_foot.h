// A V19E1 plain foot; point 19 is the sole the box stands on.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_models.h"

class CubV19e1Foot_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50255;

  CubV19e1Foot_CL() : CubWalkerPart_CL(CubV19e1Models::kFoot, kTypeId, 19) {}
};
