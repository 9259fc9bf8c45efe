// The M1A1's gun; its muzzle point 24 stays current at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_models.h"
#include "Object/Concreate/tanks/cub_tank_part.h"

class CubM1a1Gun_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50232;

  CubM1a1Gun_CL() : CubTankPart_CL(CubTankModels::kM1a1Gun, 24, false) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
