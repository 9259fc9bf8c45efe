// The AH-64D's chin gun: the Ka-50 gun's model with the AH-64D picture.
#pragma once

#include <cstdint>

#include "Object/Concreate/helicopters/cub_helicopter_models.h"
#include "Object/Concreate/tanks/cub_tank_part.h"

class CubAh64dGun_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50241;

  CubAh64dGun_CL() : CubTankPart_CL(CubHelicopterModels::kAh64dGun, 5, false) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
