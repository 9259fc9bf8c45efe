// The near horizon: a ring of 12 upright picture panels around the camera.
// By default it moves at half the camera's speed, so that it seems to stand
// far off; with the follow flag it moves with the camera.
#pragma once

#include <cstdint>

#include "Object/cub_obj_3d.h"

class CubNearBackGround_CL : public CubObj3d_CL {
 public:
  static constexpr int kPanels = 12;
  static constexpr std::int32_t kTypeId = 39998;

  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  // The ring stands on the camera, so its origin is never in front of it;
  // its panels are culled one by one instead.
  bool OriginShown() override { return true; }
  void Update() override;
  void DrawQuad(CubModelQuad* quad) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  // ---- fields ----
  CubPose StartPose;  // its y is the ring's height
  CubModelPoint Points[2 * kPanels];
  CubModelQuad Quads[kPanels];
  std::uint8_t PanelTable[kPanels] = {};  // picture of each panel
  std::uint8_t FollowFlag = 0;
};
