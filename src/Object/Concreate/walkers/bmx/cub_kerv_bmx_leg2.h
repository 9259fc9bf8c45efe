// The Bmx's lower leg: the foot hangs from point 26.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_models.h"
#include "Object/Concreate/walkers/cub_walker_part.h"

class CubKervBmxLeg2_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50196;

  CubKervBmxLeg2_CL() : CubWalkerPart_CL(CubKervBmxModels::kLeg2, kTypeId, -1) {}
};
