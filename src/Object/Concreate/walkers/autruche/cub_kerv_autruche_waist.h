// The Autruche's waist: the legs hang from points 51 and 50.
// Its points are all written on every build; a destroyed part takes itself and the parts below it away.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/autruche/cub_kerv_autruche_models.h"
#include "Object/Concreate/walkers/cub_walker_part.h"

class CubKervAutrucheWaist_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50152;

  CubKervAutrucheWaist_CL() : CubWalkerPart_CL(CubKervAutrucheModels::kWaist, kTypeId, -1) {
    DirectWrite = true;
    RemovesOnDestroyed = true;
  }
};
