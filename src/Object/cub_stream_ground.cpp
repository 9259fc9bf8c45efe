/*
 * Keeps a window of terrain points centred on the camera and draws its cells from a tile map and a
 * height map. InitGround fixes BasePosition, from which the map indices are counted, so it has to
 * run before SetMap hands in the tables. Each Update recentres WindowColumn and WindowRow, reloads
 * the point heights and projects the points; DrawCell then reads those projected corners, so it
 * depends on the Update before it. HeightAt goes to the height map directly and does not depend on
 * where the window stands.
 */
#include "Object/cub_stream_ground.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

constexpr std::uint32_t kFullAlphaDistance = 47000;

// An index clamped into a size: below 0 is 0, at or past the end the last.
std::int64_t ClampInto(std::int64_t index, std::uint32_t size) {
  // The size must not be 0: an index of 0 or more would then come back as -1. Callers test for an
  // empty map first.
  if (index < 0) return 0;
  if (index >= size) return std::int64_t{size} - 1;
  return index;
}

// (count x cell) / 2 as the unsigned product halved.
std::int64_t HalfSpan(std::uint32_t count, std::int32_t cell) {
  // 36 cells of 3072 units give 110592, halved to 55296. The product is formed in 32 bits, so
  // count x cell has to stay below 2^32.
  return (count * static_cast<std::uint32_t>(cell)) >> 1;
}

}  // namespace

CubStreamGround_CL::CubStreamGround_CL() {
  CellSizeX = CellSizeZ = 256;
}

void CubStreamGround_CL::InitGround(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                    const int* texture_table) {
  TileTextures = texture_table;
  BackdropOn = 0;
  // Set before the base class runs, so whatever is built from there on uses cells of 3072 units
  // and not the constructor's 256.
  SetCellSize(3072, 3072);
  CubGround_CL::InitGround(system, pose, angles, texture_table);
  BasePosition = CubPose{};
  BasePosition.x = pose.x, BasePosition.y = pose.y, BasePosition.z = pose.z;
}

CubBoundingBox CubStreamGround_CL::GetBoundingBox() {
  CubBoundingBox box;
  // With y growing downwards and the top at yBottom - height = 0, the box reaches from the
  // terrain's own y to 100000 below it.
  box.yBottom = 100000;
  box.sizeX = box.sizeZ = box.height = 100000;
  return box;
}

// ---- the window ----

void CubStreamGround_CL::BuildModel(std::uint8_t) {
  const std::int32_t cx = CellX(), cz = CellZ();
  const auto half_x = static_cast<std::int32_t>(HalfSpan(kCells, cx));
  const auto half_z = static_cast<std::int32_t>(HalfSpan(kCells, cz));
  for (int r = 0; r < kPoints; ++r) {
    for (int c = 0; c < kPoints; ++c) {
      CubModelPoint& p = WindowPoint(c, r);
      p = CubModelPoint{};
      // With cells of 3072 units x runs from -55296 to 55296. z runs the other way, so row 0 is
      // the edge with the greatest z. y stays 0 until RecentreWindow loads the heights.
      p.x = c * cx - half_x;
      p.z = half_z - r * cz;
    }
  }
  ModelPoints = WindowPoints;
  ModelPointCount = kPoints * kPoints;
}

std::int64_t CubStreamGround_CL::HeightSample(std::int64_t column, std::int64_t row) const {
  const std::int64_t c = ClampInto(column, MapWidth);
  const std::int64_t r = ClampInto(row, MapHeight);
  return std::int64_t{HeightMap[r * MapWidth + c]} * HeightScale;
}

void CubStreamGround_CL::RecentreWindow() {
  if (!System) return;
  CubPose eye;
  System->Camera.GetEyePosition(&eye);
  const std::int32_t cx = CellX(), cz = CellZ();
  // On a map 128 cells wide with the eye at BasePosition.x, the column below becomes (196608 -
  // 55296) / 3072 = 46.
  const std::int64_t left = std::int64_t{eye.x} - HalfSpan(kCells, cx);
  const std::int64_t top = std::int64_t{eye.z} + HalfSpan(kCells, cz);
  WindowColumn =
      static_cast<std::int32_t>((HalfSpan(MapWidth, cx) - BasePosition.x + left) / cx);
  WindowRow = static_cast<std::int32_t>((HalfSpan(MapHeight, cz) + BasePosition.z - top) / cz);
  if (!HeightMap || MapWidth == 0 || MapHeight == 0) return;
  // The last row and column keep the model's y: no cell reaches past them.
  const std::int64_t lift = std::int64_t{BasePosition.y} - Pose.y;
  // Point heights are relative to Pose.y; the lift makes the world height BasePosition.y plus the
  // sample, whatever Pose.y is.
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c < kCells; ++c)
      WindowPoint(c, r).y =
          static_cast<std::int32_t>(HeightSample(WindowColumn + c, WindowRow + r) + lift);
}

void CubStreamGround_CL::SetMap(const std::uint8_t* tiles, const std::int32_t* heights,
                                std::uint32_t width, std::uint32_t height) {
  TileMap = tiles;
  HeightMap = heights;
  MapWidth = width;
  MapHeight = height;
  RecentreWindow();
  // The window of a camera standing at the terrain, where the model is built;
  // the next update moves it to the real camera.
  const std::int32_t cx = CellX(), cz = CellZ();
  // Has to follow RecentreWindow, which writes the same two fields. The next Update measures its
  // cell steps from the values set here.
  WindowColumn = static_cast<std::int32_t>(
      (HalfSpan(MapWidth, cx) - BasePosition.x + Pose.x - HalfSpan(kCells, cx)) / cx);
  WindowRow = static_cast<std::int32_t>(
      (HalfSpan(MapHeight, cz) + BasePosition.z - Pose.z - HalfSpan(kCells, cz)) / cz);
}

std::uint8_t CubStreamGround_CL::TileAt(std::int32_t column, std::int32_t row) const {
  if (!TileMap || MapWidth == 0 || MapHeight == 0) return 0;
  // Window cells outside the map repeat its border tile.
  const std::int64_t c = ClampInto(std::int64_t{WindowColumn} + column, MapWidth);
  const std::int64_t r = ClampInto(std::int64_t{WindowRow} + row, MapHeight);
  return TileMap[r * MapWidth + c];
}

std::int32_t CubStreamGround_CL::HeightAt(std::int32_t x, std::int32_t, std::int32_t z) const {
  if (!HeightMap || MapWidth == 0 || MapHeight == 0) return BasePosition.y;
  const std::int32_t cx = CellX(), cz = CellZ();
  // u grows with x and v grows as z falls, matching columns and rows. The y argument plays no
  // part.
  const std::int64_t u = HalfSpan(MapWidth, cx) - BasePosition.x + x;
  const std::int64_t v = HalfSpan(MapHeight, cz) + BasePosition.z - z;
  const std::int64_t c0 = u / cx, r0 = v / cz;
  // Remainders keep the sign of u and v: a point just before column 0 or row 0
  // extrapolates from the first two samples.
  const double fu = static_cast<double>(u - c0 * cx);
  const double fv = static_cast<double>(v - r0 * cz);
  auto sample = [this](std::int64_t c, std::int64_t r) { return HeightSample(c, r); };
  return BasePosition.y + CubCellHeight(sample, c0, r0, fu, cx, fv, cz);
}

// ---- frame ----

void CubStreamGround_CL::Update() {
  if (!BeginStreamFrame()) return;
  // RecentreWindow overwrites the index, so the old one is kept to tell FollowWindow how many
  // whole cells the window moved.
  const std::int32_t old_column = WindowColumn, old_row = WindowRow;
  RecentreWindow();
  FollowWindow(WindowColumn - old_column, WindowRow - old_row, CellX(), CellZ());
  CubPose eye;
  CubAngles view;
  System->Camera.GetPose(&eye, &view);
  ProjectPoints(eye, view, System->Camera.GetZoom(), WindowPoints, kPoints * kPoints);
}

void CubStreamGround_CL::Draw() {
  if (!System) return;
  PaintBackdrop(kHorizonReach, TypeId == 20007);
}

// ---- cells ----

int CubStreamGround_CL::TileGraph(std::int32_t column, std::int32_t row) const {
  return TileTextures ? TileTextures[TileAt(column, row)] : -1;
}

bool CubStreamGround_CL::PrepareCell(std::int32_t column, std::int32_t row, CellCorners* corners,
                                     std::int32_t* alpha) {
  // Cell 35 is the last one: its far corners use point 36, the last point of a row or column.
  if (column < 0 || row < 0 || column >= kCells || row >= kCells) return false;
  CellCorners& k = *corners;
  k.p00 = &WindowPoint(column, row);
  k.p10 = &WindowPoint(column + 1, row);
  k.p01 = &WindowPoint(column, row + 1);
  k.p11 = &WindowPoint(column + 1, row + 1);
  if (!AnyCornerVisible(k)) return false;

  const std::uint32_t e = MeanCornerDistance(k);
  CubAngles view;
  System->Camera.GetAngles(&view);
  // The least distance rises with the pitch: 1000 at pitch 1000, 2500 at 1500, and 4000 from 2000
  // on.
  if (view.pitch <= 17999) {
    // Looking down, the cells right under the eye would fill the screen.
    if (view.pitch >= 1000 &&
        e < static_cast<std::uint32_t>(1000 + 3 * (std::min(view.pitch, 2000) - 1000)))
      return false;
    const std::int64_t depths = std::int64_t{k.p00->depth} + k.p10->depth + k.p01->depth +
                                k.p11->depth;
    if (depths <= 1200) return false;
  }

  const auto limit = static_cast<std::uint32_t>(DrawDistance);
  std::uint32_t a = 255;
  if (e > kFullAlphaDistance) {
    // Fades linearly towards the draw distance: with a limit of 57000, a cell at 52000 gets 5000 *
    // 255 / 10000 = 127.
    a = static_cast<std::uint32_t>(std::uint64_t{limit - e} * 255 / (limit - kFullAlphaDistance));
    if (a > 255) a = 255;
  }
  *alpha = static_cast<std::int32_t>(a);

  // The spread of the two diagonals is taken before either is held to 5000:
  // two steep diagonals of different steepness still shade apart.
  const std::int64_t d1 = std::abs(std::int64_t{k.p00->y} - k.p11->y);
  const std::int64_t d2 = std::abs(std::int64_t{k.p10->y} - k.p01->y);
  const auto high = static_cast<std::int32_t>(std::min<std::int64_t>(std::max(d1, d2), 5000));
  const auto spread = static_cast<std::int32_t>(std::min<std::int64_t>(std::abs(d1 - d2), 5000));
  // Diagonals of 6000 and 9000 give 1.0 and (3000 - 3000) / 5000 = 0. Held to 5000 first, their
  // spread would be 0 and the second value 0.6.
  ShadeCell(high / 5000.0, (3000 - spread) / 5000.0, 100);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, *alpha);
  return true;
}

void CubStreamGround_CL::DrawCell(std::int32_t column, std::int32_t row) {
  if (!System || Visible != 1 || !TileMap) return;
  CellCorners corners;
  std::int32_t alpha = 0;
  // PrepareCell refuses a cell before it touches shade or blend mode, so EndCell is needed only
  // after it answers true.
  if (!PrepareCell(column, row, &corners, &alpha)) return;
  DrawCellPicture(corners, TileGraph(column, row), false);
  EndCell();
}
