// The low H-frame pole of the local power lines: two posts and a crossbar;
// it stands on the terrain, takes no damage and dims under night vision.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"

class CubPowerLineTower2_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 12040;

  CubPowerLineTower2_CL();
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override { CubObj3d_CL::Update(); }
  // Long in z while the model is long in x: the box the maps were made with.
  CubBoundingBox GetBoundingBox() override {
    return CubBoundingBox::Upright(-260, -832, 520, 1664, 0, 858);
  }
  void DrawQuad(CubModelQuad* quad) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

 private:
  CubScenery::CubSceneryLook Look;
};
