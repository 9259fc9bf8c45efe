// A wire-mesh panel (and the army fence on the same shape): no collision,
// seen through between its wires.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"

class CubWireMesh_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 31012;

  CubWireMesh_CL();
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

 private:
  CubScenery::CubSceneryLook Look;
};
