// The MLRS's launcher turret.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_part.h"
#include "Object/Concreate/vehicles/cub_vehicle_models.h"

// Binds a model and type id to the shared tank part; -1 stands where the pod passes its launch
// point.
class CubMlrsTurret_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50271;

  CubMlrsTurret_CL() : CubTankPart_CL(CubVehicleModels::kMlrsTurret, -1, false) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
