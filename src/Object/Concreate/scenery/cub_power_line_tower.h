// The lattice pylon with three pairs of cross-arms that carries the power
// lines; it stands on the terrain and takes no damage.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"

class CubPowerLineTower_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 12030;

  CubPowerLineTower_CL();
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override { CubObj3d_CL::Update(); }
  CubBoundingBox GetBoundingBox() override {
    return CubBoundingBox::Upright(-2080, -2080, 4160, 4160, 0, 13760);
  }
  void DrawQuad(CubModelQuad* quad) override { CubObj3d_CL::DrawQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

 private:
  CubScenery::CubSceneryLook Look;
};
