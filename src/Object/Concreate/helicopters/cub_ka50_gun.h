// The Ka-50's chin cannon: the pitch and yaw joint of its aiming, muzzle at point 5.
#pragma once

#include <cstdint>

#include "Object/Concreate/helicopters/cub_helicopter_models.h"
#include "Object/Concreate/tanks/cub_tank_part.h"

class CubKa50Gun_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50106;

  CubKa50Gun_CL() : CubTankPart_CL(CubHelicopterModels::kKa50Gun, 5, false) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
