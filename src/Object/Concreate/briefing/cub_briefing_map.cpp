#include "Object/Concreate/briefing/cub_briefing_map.h"

#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kFarAway = 5600000;
// How bright the land past the area's edge is drawn: it reads as map, and the
// area's own square stands out of it.
constexpr int kSurroundBright = 150;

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
  if (Surround && !System->DrawList.WireView) DrawSurround(shifted);
  DrawQuadUnculled(&moved);
}

// The map lies flat under a camera that looks straight down, so its picture
// on the screen is the parallelogram of its corners: the land past an edge is
// the picture mirrored across that edge, one square on in each direction.
// Mirrored, every edge meets its own land.
void CubBriefingMap_CL::DrawSurround(const CubModelPoint* corners) {
  const int graph = TextureTable ? TextureTable[Square.textureIndex] : -1;
  if (graph == -1) return;
  // Screen point at (u, v) of the square: u across from west (0) to east (1),
  // v down from north (0) to south (1).
  const double ox = corners[0].screenX, oy = corners[0].screenY;
  const double ux = corners[1].screenX - ox, uy = corners[1].screenY - oy;
  const double vx = corners[3].screenX - ox, vy = corners[3].screenY - oy;
  auto at = [&](double u, double v, int* x, int* y) {
    *x = static_cast<int>(ox + u * ux + v * vx);
    *y = static_cast<int>(oy + u * uy + v * vy);
  };
  // Where the picture's edge 0 or 1 lands in the neighbouring square i
  // (-1, 0, 1): the neighbours are mirrored.
  auto place = [](int i, double edge) { return i == 0 ? edge : i < 0 ? -edge : 2.0 - edge; };
  SetDrawBright(kSurroundBright, kSurroundBright, kSurroundBright);
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      if (i == 0 && j == 0) continue;
      const double u0 = place(i, 0), u1 = place(i, 1), v0 = place(j, 0), v1 = place(j, 1);
      int x[4], y[4];
      at(u0, v0, &x[0], &y[0]);
      at(u1, v0, &x[1], &y[1]);
      at(u1, v1, &x[2], &y[2]);
      at(u0, v1, &x[3], &y[3]);
      DrawModiGraph(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], graph, 1);
    }
  SetDrawBright(255, 255, 255);
}

bool CubBriefingMap_CL::IsPointVisible(const CubPose& point) {
  return AlwaysVisible || InWideWindow(point, DrawDistance);
}

bool CubBriefingMap_CL::IsPointVisible(const CubModelPoint& point) {
  return AlwaysVisible || InWideWindow(point, DrawDistance);
}
