// The M1A1's turret.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_models.h"
#include "Object/Concreate/tanks/cub_tank_part.h"

// Supplies only a model and an id; it passes -1 where the gun names a point to keep current.
class CubM1a1Head_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50231;

  CubM1a1Head_CL() : CubTankPart_CL(CubTankModels::kM1a1Turret, -1, false) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
