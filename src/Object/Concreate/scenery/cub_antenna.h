// The antenna mast: a thin square mast with two panels and a flat cap; a
// structure seen from very far away.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"

class CubAntenna_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 12035;

  CubAntenna_CL();
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  CubBoundingBox GetBoundingBox() override {
    return CubBoundingBox::Upright(-700, -700, 1400, 1400, 0, 6000);
  }
  void DrawQuad(CubModelQuad* quad) override { CubScenery::PaletteDrawQuad(this, quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

 private:
  CubScenery::CubSceneryLook Look;
};
