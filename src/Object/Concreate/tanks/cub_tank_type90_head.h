// The Type-90's turret.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_models.h"
#include "Object/Concreate/tanks/cub_tank_part.h"

// Adds just the turret model and type id 50181 to CubTankPart_CL, whose inherited code does the
// rest of the work.
class CubTankType90Head_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50181;

  CubTankType90Head_CL() : CubTankPart_CL(CubTankModels::kType90Turret, -1, false) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
