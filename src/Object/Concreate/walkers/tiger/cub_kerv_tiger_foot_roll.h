// The rolling Tiger's roller foot; its sole point 20 raises the dust and bounds the box.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_models.h"

class CubKervTigerFootRoll_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50126;

  CubKervTigerFootRoll_CL() : CubWalkerPart_CL(CubKervTigerModels::kFootRoll, kTypeId, 20) {}
};
