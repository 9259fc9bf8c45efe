// The Panther's an upper leg; the knee is point 50. One class serves both variants and always
// writes all its points; a destroyed part only removes itself.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/panther/cub_panther_models.h"

class CubPantherLeg1_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50137;

  CubPantherLeg1_CL() : CubWalkerPart_CL(CubPantherModels::kLeg1, kTypeId, -1) { FullBuildsOnly = true; }
  void OnDestroyed(CubObjBase_CL* /*attacker*/) override { Remove(); }
};
