// The Leopard 2A5's gun; it fires from point 4 at the mantlet, kept current at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_models.h"
#include "Object/Concreate/tanks/cub_tank_part.h"

class CubLeopard2a5Gun_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50172;

  CubLeopard2a5Gun_CL() : CubTankPart_CL(CubTankModels::kLeopardGun, 4, false) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
