// The Type-13's foot; the sole point 54 stays current at any distance for the box.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13_models.h"

class CubKervType13Foot_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50285;

  CubKervType13Foot_CL() : CubWalkerPart_CL(CubKervType13Models::kFoot, kTypeId, 54) {}
};
