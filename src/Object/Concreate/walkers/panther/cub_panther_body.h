// The Panther's the low hull; the missile hand hangs at point 178, the machine-gun hand at 179. One class serves both variants and always
// writes all its points; a destroyed part only removes itself.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/panther/cub_panther_models.h"

class CubPantherBody_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50131;

  CubPantherBody_CL() : CubWalkerPart_CL(CubPantherModels::kBody, kTypeId, -1) { FullBuildsOnly = true; }
  void OnDestroyed(CubObjBase_CL* /*attacker*/) override { Remove(); }
};
