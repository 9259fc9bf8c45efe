// The MLRS's rocket pod; its launch point stays current at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_part.h"
#include "Object/Concreate/vehicles/cub_vehicle_models.h"

class CubMlrsPod_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50272;
  static constexpr std::int32_t kLaunchPoint = 19;

  CubMlrsPod_CL() : CubTankPart_CL(CubVehicleModels::kMlrsPod, kLaunchPoint, false) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
