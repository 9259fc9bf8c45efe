// The Panther's a foot; its sole point 6 stays current for the machine's box. One class serves both variants and always
// writes all its points; a destroyed part only removes itself.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/panther/cub_panther_models.h"

class CubPantherFoot_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50139;

  CubPantherFoot_CL() : CubWalkerPart_CL(CubPantherModels::kFoot, kTypeId, 6) { FullBuildsOnly = true; }
  void OnDestroyed(CubObjBase_CL* /*attacker*/) override { Remove(); }
};
