// The Type-9's a foot; its sole point 19 stays current at any distance for the machine's box.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_models.h"

class CubKervType9Foot_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50268;

  CubKervType9Foot_CL() : CubWalkerPart_CL(CubKervType9Models::kFoot, kTypeId, 19) {}
};
