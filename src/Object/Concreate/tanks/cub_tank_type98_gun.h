// The Type-98's gun, every face flat in its palette colour.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_models.h"
#include "Object/Concreate/tanks/cub_tank_part.h"

class CubTankType98Gun_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50022;

  CubTankType98Gun_CL() : CubTankPart_CL(CubTankModels::kType98Gun, -1, true) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
