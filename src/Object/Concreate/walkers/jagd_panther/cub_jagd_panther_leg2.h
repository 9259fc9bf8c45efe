// The JagdPanther's lower leg; the ankle is its point 32.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_models.h"

class CubJagdPantherLeg2_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50327;

  CubJagdPantherLeg2_CL() : CubWalkerPart_CL(CubJagdPantherModels::kLeg2, kTypeId, -1) {}
};
