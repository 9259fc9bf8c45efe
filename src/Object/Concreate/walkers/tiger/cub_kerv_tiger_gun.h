// The Tiger's gun on the head; the driver pitches it, shots leave from point 44.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_models.h"

class CubKervTigerGun_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50122;

  CubKervTigerGun_CL() : CubWalkerPart_CL(CubKervTigerModels::kGun, kTypeId, 44) {}
};
