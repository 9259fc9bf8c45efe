// The Type-9's the chest with its back pack; the head hangs at point 150, the arms at 152 and 151.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_models.h"

class CubKervType9Body_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50260;

  CubKervType9Body_CL() : CubWalkerPart_CL(CubKervType9Models::kBody, kTypeId, -1) {}
};
