// The Panther's a lower leg; the ankle is point 60. One class serves both variants and always
// writes all its points; a destroyed part only removes itself.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/panther/cub_panther_models.h"

class CubPantherLeg2_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50138;

  CubPantherLeg2_CL() : CubWalkerPart_CL(CubPantherModels::kLeg2, kTypeId, -1) { FullBuildsOnly = true; }
  void OnDestroyed(CubObjBase_CL* /*attacker*/) override { Remove(); }
};
