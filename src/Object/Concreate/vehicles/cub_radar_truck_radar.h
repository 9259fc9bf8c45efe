// The radar truck's antenna, turned by the truck every frame.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_part.h"
#include "Object/Concreate/vehicles/cub_vehicle_models.h"

class CubRadarTruckRadar_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50331;

  CubRadarTruckRadar_CL() : CubTankPart_CL(CubVehicleModels::kRadarTruckRadar, -1, false) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
