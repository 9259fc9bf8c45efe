// The Type-98's turret, every face flat in its palette colour.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_models.h"
#include "Object/Concreate/tanks/cub_tank_part.h"

class CubTankType98Head_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50021;

  CubTankType98Head_CL() : CubTankPart_CL(CubTankModels::kType98Turret, -1, true) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
