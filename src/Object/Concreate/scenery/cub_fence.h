// A fence line: four panels and an end post; no collision, drawn from both
// sides, dark green under night vision.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"

class CubFence_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 31016;

  CubFence_CL();
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::int32_t GetTypeId() override { return kTypeId; }
  void DrawQuad(CubModelQuad* quad) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

 private:
  CubScenery::CubSceneryLook Look;
};
