// The M16's an arm, hung from a shoulder; the hand hangs at point 57. The second arm is the same class mirrored. One class serves both variants: a part made
// from a variant-19 id reports the variant-18 id.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_models.h"

class CubKervM16Arm_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50213;

  CubKervM16Arm_CL() : CubWalkerPart_CL(CubKervM16Models::kArm, kTypeId, -1) {}
};
