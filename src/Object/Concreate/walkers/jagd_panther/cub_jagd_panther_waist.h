// The JagdPanther's waist; the legs hang at its points 49 and 48.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_models.h"

class CubJagdPantherWaist_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50325;

  CubJagdPantherWaist_CL() : CubWalkerPart_CL(CubJagdPantherModels::kWaist, kTypeId, -1) {}
};
