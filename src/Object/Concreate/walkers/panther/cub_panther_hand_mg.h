// The Panther's the machine-gun hand; its muzzle point 125 stays current at any distance. One class serves both variants and always
// writes all its points; a destroyed part only removes itself.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/panther/cub_panther_models.h"

class CubPantherHandMg_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50136;

  CubPantherHandMg_CL() : CubWalkerPart_CL(CubPantherModels::kHandMg, kTypeId, 125) { FullBuildsOnly = true; }
  void OnDestroyed(CubObjBase_CL* /*attacker*/) override { Remove(); }
};
