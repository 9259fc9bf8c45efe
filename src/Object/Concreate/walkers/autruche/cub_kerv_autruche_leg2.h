// The Autruche's lower leg: the foot hangs from point 86.
// Its points are all written on every build; a destroyed part takes itself and the parts below it away.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/autruche/cub_kerv_autruche_models.h"
#include "Object/Concreate/walkers/cub_walker_part.h"

class CubKervAutrucheLeg2_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50154;

  CubKervAutrucheLeg2_CL() : CubWalkerPart_CL(CubKervAutrucheModels::kLeg2, kTypeId, -1) {
    DirectWrite = true;
    RemovesOnDestroyed = true;
  }
};
