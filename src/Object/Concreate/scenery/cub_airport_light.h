// The apron's light mast: a pole carrying a lamp head.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"

class CubAirportLight_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 12046;

  CubAirportLight_CL();
  // The far flag is ignored, so the same model is built near and far.
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override { CubObj3d_CL::Update(); }
  CubBoundingBox GetBoundingBox() override;
  // Quads go through the palette draw rather than the base's DrawQuad, which the hangar uses.
  void DrawQuad(CubModelQuad* quad) override { CubScenery::PaletteDrawQuad(this, quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

 private:
  // Takes its model in the constructor, before Init3d adds the quads.
  CubScenery::CubSceneryLook Look;
};
