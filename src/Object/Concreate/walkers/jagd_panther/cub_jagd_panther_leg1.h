// The JagdPanther's upper leg; the knee is its point 69. The second leg is mirrored.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_models.h"

class CubJagdPantherLeg1_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50326;

  CubJagdPantherLeg1_CL() : CubWalkerPart_CL(CubJagdPantherModels::kLeg1, kTypeId, -1) {}
};
