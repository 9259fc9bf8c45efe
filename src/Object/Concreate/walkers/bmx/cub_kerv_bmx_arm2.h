// The Bmx's forearm.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_models.h"
#include "Object/Concreate/walkers/cub_walker_part.h"

// Binds the kArm2 table and type id 50194 to the shared walker part; -1 means no kept point.
class CubKervBmxArm2_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50194;

  CubKervBmxArm2_CL() : CubWalkerPart_CL(CubKervBmxModels::kArm2, kTypeId, -1) {}
};
