// The AH-64D's mast radar dome; it does not turn.
#pragma once

#include <cstdint>

#include "Object/Concreate/helicopters/cub_helicopter_models.h"
#include "Object/Concreate/tanks/cub_tank_part.h"

class CubAh64dRadar_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50244;

  CubAh64dRadar_CL() : CubTankPart_CL(CubHelicopterModels::kAh64dRadar, -1, false) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
