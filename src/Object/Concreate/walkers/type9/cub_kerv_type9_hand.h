// The Type-9's the hand without gun; it always writes all its points.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_models.h"

class CubKervType9Hand_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50263;

  CubKervType9Hand_CL() : CubWalkerPart_CL(CubKervType9Models::kHand, kTypeId, -1) { FullBuildsOnly = true; }
};
