// The straight middle of an earth bank: it carries the two curved wings on
// its joint tree, stands on the ground and is the only piece that stops
// machines and shots.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"

class CubEarthwork01_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 50160;

  CubEarthwork01_CL();
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override { CubScenery::StructureUpdate(this); }
  CubBoundingBox GetBoundingBox() override;
  void DrawQuad(CubModelQuad* quad) override { CubObj3d_CL::DrawQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

 private:
  CubScenery::CubSceneryLook Look;
};
