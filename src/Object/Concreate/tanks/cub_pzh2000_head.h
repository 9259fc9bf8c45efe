// The PzH 2000's turret.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_models.h"
#include "Object/Concreate/tanks/cub_tank_part.h"

// Adds no behaviour to the base part; its -1 stands where the gun passes the number of its current
// point.
class CubPzh2000Head_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50201;

  CubPzh2000Head_CL() : CubTankPart_CL(CubTankModels::kPzhTurret, -1, false) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
