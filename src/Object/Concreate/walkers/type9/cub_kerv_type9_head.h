// The Type-9's the small helmeted head; it always writes all its points.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_models.h"

class CubKervType9Head_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50261;

  CubKervType9Head_CL() : CubWalkerPart_CL(CubKervType9Models::kHead, kTypeId, -1) { FullBuildsOnly = true; }
};
