// The JagdPanther's foot; its sole point 11 stays current at any distance for
// the machine's box.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_models.h"

class CubJagdPantherFoot_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50328;

  CubJagdPantherFoot_CL() : CubWalkerPart_CL(CubJagdPantherModels::kFoot, kTypeId, 11) {}
};
