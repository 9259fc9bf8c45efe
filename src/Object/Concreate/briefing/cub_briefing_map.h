// The flat map of the briefing's 3-D page: one textured square the size of
// the mission area, lying in the world under the camera.
#pragma once

#include <cstdint>

#include "Object/cub_obj_3d.h"

class CubBriefingMap_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 37100;
  static constexpr std::int32_t kTileSize = 3072;
  // The briefing draws the whole 3-D page shifted by this much on the screen.
  static constexpr std::int32_t kShiftX = 80;
  static constexpr std::int32_t kShiftY = -100;

  void SetMapSize(std::int32_t tiles_x, std::int32_t tiles_z);
  void BuildModel(std::uint8_t far_flag) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void DrawQuad(CubModelQuad* quad) override;
  // The map is larger than the screen: a wider window than the base's.
  bool IsPointVisible(const CubPose& point) override;
  bool IsPointVisible(const CubModelPoint& point) override;

  std::int32_t Width = 0;
  std::int32_t Depth = 0;
  // A mission's map is drawn on past its edges, dimmed, as the ground goes on
  // past the edge of the area: a camera that follows a route near the edge
  // then sees land there, not black. The grid keeps to its own square.
  std::uint8_t Surround = 0;
  CubModelPoint Corners[4];
  CubModelQuad Square;

 private:
  void DrawSurround(const CubModelPoint* corners);
};
