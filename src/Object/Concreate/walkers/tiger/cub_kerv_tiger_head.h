// The Tiger's turret head; the driver turns it as the yaw aim joint.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_models.h"

class CubKervTigerHead_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50121;

  CubKervTigerHead_CL() : CubWalkerPart_CL(CubKervTigerModels::kHead, kTypeId, -1) {}
};
