// The 2K22's twin guns; the muzzle stays current at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_part.h"
#include "Object/Concreate/vehicles/cub_vehicle_models.h"

class Cub2k22Gun_CL : public CubTankPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50112;

  Cub2k22Gun_CL() : CubTankPart_CL(CubVehicleModels::kType2k22Gun, 12, false) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
