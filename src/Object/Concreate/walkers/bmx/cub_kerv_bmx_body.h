// The Bmx's body: the arms hang from points 66 and 67, the gun from 68.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_models.h"
#include "Object/Concreate/walkers/cub_walker_part.h"

class CubKervBmxBody_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50191;

  CubKervBmxBody_CL() : CubWalkerPart_CL(CubKervBmxModels::kBody, kTypeId, -1) {}
};
