// The Bmx's upper arm: the forearm hangs from point 32.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_models.h"
#include "Object/Concreate/walkers/cub_walker_part.h"

class CubKervBmxArm1_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50193;

  CubKervBmxArm1_CL() : CubWalkerPart_CL(CubKervBmxModels::kArm1, kTypeId, -1) {}
};
