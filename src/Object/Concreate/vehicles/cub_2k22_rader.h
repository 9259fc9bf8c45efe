// The 2K22's radar dish.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_part.h"
#include "Object/Concreate/vehicles/cub_vehicle_models.h"

// Adds only a model and a type id to the shared tank part, passing -1 where the gun passes 12.
class Cub2k22Rader_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50113;

  Cub2k22Rader_CL() : CubTankPart_CL(CubVehicleModels::kType2k22Rader, -1, false) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
