// The JagdPanther's gun arm; its point 47 is the muzzle, kept current at any
// distance. The second arm is the same class mirrored.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_models.h"

class CubJagdPantherArm_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50322;

  CubJagdPantherArm_CL() : CubWalkerPart_CL(CubJagdPantherModels::kArm, kTypeId, 47) {}
};
