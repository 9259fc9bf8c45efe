// The Leopard 2A5's turret with its wedge front.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_models.h"
#include "Object/Concreate/tanks/cub_tank_part.h"

class CubLeopard2a5Head_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50171;

  CubLeopard2a5Head_CL() : CubTankPart_CL(CubTankModels::kLeopardTurret, -1, false) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
