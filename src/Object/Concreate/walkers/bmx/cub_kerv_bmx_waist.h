// The Bmx's waist: the legs hang from points 63 and 64.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_models.h"
#include "Object/Concreate/walkers/cub_walker_part.h"

class CubKervBmxWaist_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50192;

  CubKervBmxWaist_CL() : CubWalkerPart_CL(CubKervBmxModels::kWaist, kTypeId, -1) {}
};
