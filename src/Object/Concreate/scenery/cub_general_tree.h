// Every tree, bush, patch of grass and pole: two crossed picture panels near
// the camera, one camera-facing sprite beyond the detail distance; taller
// trees rustle when the player's machine pushes through them.
#pragma once

#include <cstdint>

#include "Object/cub_obj_3d.h"

class CubGeneralTree_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 30999;
  static constexpr std::int32_t kRustleSound = 70;
  static constexpr std::int32_t kRustleSound2 = 71;
  static constexpr std::int32_t kFarTexture = 2;

  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  CubBoundingBox GetBoundingBox() override;
  void DrawQuad(CubModelQuad* quad) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void DrawFar() override;

  // The picture's size in model units; the factory sets it once.
  void SetSize(std::int32_t width, std::int32_t height);
  // The rustle after the origin's projection: the camera at the trunk and the
  // player's machine moving across the ground.
  void RustleStep();

  std::int32_t panelHalfWidth = 0;
  std::int32_t panelHeight = 0;
  std::uint8_t rustleEnabled = 1;

 private:
  bool RustleConditionsHold();

  CubModelPoint Points[10];
  CubModelQuad Quads[4];
};
