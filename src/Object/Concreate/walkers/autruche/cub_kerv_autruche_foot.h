// The Autruche's foot: its sole point 54 stays current for the machine's box.
// Its points are all written on every build; a destroyed part takes itself and the parts below it away.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/autruche/cub_kerv_autruche_models.h"
#include "Object/Concreate/walkers/cub_walker_part.h"

class CubKervAutrucheFoot_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50155;

  CubKervAutrucheFoot_CL() : CubWalkerPart_CL(CubKervAutrucheModels::kFoot, kTypeId, 54) {
    DirectWrite = true;
    RemovesOnDestroyed = true;
  }
};
