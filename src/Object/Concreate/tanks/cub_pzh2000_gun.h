// The PzH 2000's long gun; point 0, atop the muzzle ring, stays current at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_models.h"
#include "Object/Concreate/tanks/cub_tank_part.h"

class CubPzh2000Gun_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50202;

  CubPzh2000Gun_CL() : CubTankPart_CL(CubTankModels::kPzhGun, 0, false) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
