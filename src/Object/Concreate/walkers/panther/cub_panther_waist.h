// The Panther's the waist; the legs hang at points 71 and 70. One class serves both variants and always
// writes all its points; a destroyed part only removes itself.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/panther/cub_panther_models.h"

class CubPantherWaist_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50133;

  CubPantherWaist_CL() : CubWalkerPart_CL(CubPantherModels::kWaist, kTypeId, -1) { FullBuildsOnly = true; }
  void OnDestroyed(CubObjBase_CL* /*attacker*/) override { Remove(); }
};
