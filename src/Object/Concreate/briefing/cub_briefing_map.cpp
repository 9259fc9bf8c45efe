#include "Object/Concreate/briefing/cub_briefing_map.h"

#include "Control/cub_system_manager.h"

namespace {

constexpr std::int32_t kFarAway = 5600000;

template <class Record>
bool InWideWindow(const Record& r, std::int32_t draw_distance) {
  return static_cast<std::uint32_t>(r.distance) <= static_cast<std::uint32_t>(draw_distance) &&
         r.screenX >= -1000 && r.screenX <= 1640 && r.screenY >= -1000 && r.screenY <= 1480 &&
         r.depth > 49;
}

}  // namespace

void CubBriefingMap_CL::SetMapSize(std::int32_t tiles_x, std::int32_t tiles_z) {
  Width = tiles_x * kTileSize;
  Depth = tiles_z * kTileSize;
  BuildModel(0);
}

void CubBriefingMap_CL::BuildModel(std::uint8_t /*far_flag*/) {
  const std::int32_t w = Width / 2, d = Depth / 2;
  const std::int32_t xz[4][2] = {{-w, d}, {w, d}, {w, -d}, {-w, -d}};
  for (int k = 0; k < 4; ++k) {
    Corners[k].x = xz[k][0];
    Corners[k].y = 0;
    Corners[k].z = xz[k][1];
  }
  ModelPoints = Corners;
  ModelPointCount = 4;
}

void CubBriefingMap_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  DrawDistance = kFarAway;
  DetailDistance = kFarAway;
  for (int k = 0; k < 4; ++k) Square.corners[k] = &Corners[k];
  Square.colorWord = 0;
  Square.textureIndex = 0;
  AddQuad(&Square);
  BuildModel(0);
}

void CubBriefingMap_CL::DrawQuad(CubModelQuad* quad) {
  // Shifted copies: the projected corners stay as the next frame finds them.
  CubModelPoint shifted[4];
  CubModelQuad moved = *quad;
  for (int k = 0; k < 4; ++k) {
    shifted[k] = *quad->corners[k];
    shifted[k].screenX += kShiftX;
    shifted[k].screenY += kShiftY;
    moved.corners[k] = &shifted[k];
  }
  DrawQuadUnculled(&moved);
}

bool CubBriefingMap_CL::IsPointVisible(const CubPose& point) {
  return AlwaysVisible || InWideWindow(point, DrawDistance);
}

bool CubBriefingMap_CL::IsPointVisible(const CubModelPoint& point) {
  return AlwaysVisible || InWideWindow(point, DrawDistance);
}
