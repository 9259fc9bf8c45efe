// The folding wing on the JagdPanther's back; the machine pitches it open in a jump.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_models.h"

class CubJagdPantherWing_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50324;

  CubJagdPantherWing_CL() : CubWalkerPart_CL(CubJagdPantherModels::kWing, kTypeId, -1) {}
};
