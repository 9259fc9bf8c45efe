// The Bmx's foot: its ground point 30 stays current for the machine's box.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_models.h"
#include "Object/Concreate/walkers/cub_walker_part.h"

class CubKervBmxFoot_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50197;

  CubKervBmxFoot_CL() : CubWalkerPart_CL(CubKervBmxModels::kFoot, kTypeId, 30) {}
};
