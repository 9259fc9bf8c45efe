// The Bmx's upper leg: the lower leg hangs from point 20.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_models.h"
#include "Object/Concreate/walkers/cub_walker_part.h"

class CubKervBmxLeg1_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50195;

  CubKervBmxLeg1_CL() : CubWalkerPart_CL(CubKervBmxModels::kLeg1, kTypeId, -1) {}
};
