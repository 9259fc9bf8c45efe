/*
 * Keeps a coarse grid of terrain points around the camera and draws its cells as shaded pictures
 * that fade with distance. InitGround sets the cell size and the map's centre, which SetMap needs
 * when it stores the caller's tables and reduces the tiles. Each Update then places the window
 * over the map from the camera position, refills heights, flattens the points near the camera and
 * projects the result for DrawCell. WindowColumn and WindowRow link these steps: the height and
 * tile lookups add them to a window-relative index.
 */
#include "Object/cub_stream_far_ground.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kFarDrawDistance = 184320;
constexpr std::int32_t kFarVisibleDistance = 6000;
// Nearer than this the near terrain covers the ground.
constexpr std::uint32_t kNearestCellDistance = 30720;
// The fade takes up the last 30720 units, one far cell, before kFarDrawDistance.
constexpr std::uint32_t kFullAlphaDistance = 153600;
constexpr std::int32_t kSinkRadius = 61440;
constexpr std::int32_t kSinkDepth = 100;

// The size must not be 0, which would give -1; callers rule out an empty map first.
std::int64_t ClampInto(std::int64_t index, std::uint32_t size) {
  if (index < 0) return 0;
  if (index >= size) return std::int64_t{size} - 1;
  return index;
}

// (count x size) / 2 as the unsigned product halved.
std::int64_t HalfSpan(std::uint32_t count, std::int32_t size) {
  // The product is formed in 32 bits, so it has to stay below 2^32. For 14 cells of 30720 the half
  // is 215040.
  return (count * static_cast<std::uint32_t>(size)) >> 1;
}

}  // namespace

CubStreamFarGround_CL::CubStreamFarGround_CL() = default;

void CubStreamFarGround_CL::InitGround(CubSystemManager_CL* system, CubPose pose,
                                       CubAngles angles, const int* texture_table) {
  // Only the pointer is kept, and DrawCell indexes it by tile number, so the table has to stay
  // alive as long as the ring is drawn.
  TileTextures = texture_table;
  BackdropOn = 0;
  // The size divides evenly by kBlock, giving map cells of 3072; a remainder would make ten map
  // cells narrower than one far cell.
  SetCellSize(30720, 30720);
  CubGround_CL::InitGround(system, pose, angles, texture_table);
  // Set after the base call so that these values are the ones that stand.
  DrawDistance = kFarDrawDistance;
  FadeBand = 0;
  // Centred where the near terrain of the same map is centred.
  BasePosition = CubPose{};
  BasePosition.x = pose.x, BasePosition.y = pose.y, BasePosition.z = pose.z;
}

bool CubStreamFarGround_CL::IsPointVisible(const CubModelPoint& point) {
  if (point.depth < 0) return false;
  // A distance of -1, as BuildModel leaves it, turns into 4294967295 here and fails the limit, so
  // a point not yet projected is not visible.
  const auto distance = static_cast<std::uint32_t>(point.distance);
  if (distance > static_cast<std::uint32_t>(DrawDistance)) return false;
  // Points this close pass wherever they fall on the screen.
  if (distance <= static_cast<std::uint32_t>(kFarVisibleDistance)) return true;
  return point.screenX >= -200 && point.screenX <= 840 && point.screenY >= -200 &&
         point.screenY <= 680;
}

CubBoundingBox CubStreamFarGround_CL::GetBoundingBox() {
  CubBoundingBox box;
  box.yBottom = 100000;
  box.sizeX = box.sizeZ = box.height = 100000;
  return box;
}

// ---- the window ----

void CubStreamFarGround_CL::BuildModel(std::uint8_t) {
  const std::int32_t cx = CellX(), cz = CellZ();
  const auto half_x = static_cast<std::int32_t>(HalfSpan(kCells, cx));
  // The rows sit half a far cell further out in z than the columns in x.
  const auto top = static_cast<std::int32_t>(HalfSpan(kCells, cz)) + cz / 2;
  // With cells of 30720, x runs from -215040 to 215040 and z from 230400 down to -199680; row 0 is
  // the +z edge.
  for (int r = 0; r < kPoints; ++r) {
    for (int c = 0; c < kPoints; ++c) {
      CubModelPoint& p = WindowPoint(c, r);
      p = CubModelPoint{};
      p.x = c * cx - half_x;
      p.z = top - r * cz;
      p.distance = -1;
    }
  }
  ModelPoints = WindowPoints;
  ModelPointCount = kPoints * kPoints;
}

std::int64_t CubStreamFarGround_CL::SampleHeight(std::int64_t column, std::int64_t row) const {
  if (!HeightMap || MapWidth == 0 || MapHeight == 0) return 0;
  // One step in the window is ten map cells: window column 3 plus column 2 reads map column 50.
  // Beyond the map the edge cell repeats, so a map 40 wide would read column 39.
  const std::int64_t c = ClampInto(kBlock * (WindowColumn + column), MapWidth);
  const std::int64_t r = ClampInto(kBlock * (WindowRow + row), MapHeight);
  return std::int64_t{HeightMap[r * MapWidth + c]} * HeightScale;
}

std::uint8_t CubStreamFarGround_CL::ModalTileAt(std::int32_t column, std::int32_t row) const {
  // A filled BlockTiles also means that both map sizes are above 0, as ClampInto requires.
  if (BlockTiles.empty()) return 0;
  const std::int64_t c = ClampInto(kBlock * (std::int64_t{WindowColumn} + column), MapWidth);
  const std::int64_t r = ClampInto(kBlock * (std::int64_t{WindowRow} + row), MapHeight);
  return BlockTiles[r * MapWidth + c];
}

std::uint8_t CubStreamFarGround_CL::BlockTile(std::uint32_t x, std::uint32_t z) const {
  if (BlockTiles.empty() || x >= MapWidth || z >= MapHeight) return 0;
  return BlockTiles[std::size_t{z} * MapWidth + x];
}

void CubStreamFarGround_CL::RecentreWindow() {
  if (!System) return;
  CubPose eye;
  System->Camera.GetEyePosition(&eye);
  const std::int32_t cx = CellX(), cz = CellZ();
  const std::int32_t m = cx / kBlock, n = cz / kBlock;  // the map cell
  const std::int64_t left = std::int64_t{eye.x} - HalfSpan(kCells, cx);
  const std::int64_t top = std::int64_t{eye.z} + HalfSpan(kCells, cz);
  // Counts whole far cells from the map's left edge to the window's. With a map 200 cells wide,
  // centre and camera at 0, (307200 - 215040) / 30720 gives 3. Rows count from the +z edge, hence
  // the opposite signs below.
  WindowColumn = static_cast<std::int32_t>((HalfSpan(MapWidth, m) - BasePosition.x + left) / cx);
  WindowRow = static_cast<std::int32_t>((HalfSpan(MapHeight, n) + BasePosition.z - top) / cz);
  if (!HeightMap || MapWidth == 0 || MapHeight == 0) return;
  // Point heights are relative to Pose, so the map's base height is converted: a base of 500 with
  // Pose.y at 200 adds 300 to each sample.
  const std::int64_t lift = std::int64_t{BasePosition.y} - Pose.y;
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c < kCells; ++c)
      WindowPoint(c, r).y = static_cast<std::int32_t>(SampleHeight(c, r) + lift);
}

// Overwrites heights that RecentreWindow has just written, so it must run after it; the next
// refill restores points the camera has left behind.
void CubStreamFarGround_CL::SinkNearPoints() {
  if (!System || !HeightMap) return;
  CubPose eye;
  System->Camera.GetEyePosition(&eye);
  for (int r = 0; r < kCells; ++r) {
    for (int c = 0; c < kCells; ++c) {
      CubModelPoint& p = WindowPoint(c, r);
      const std::int32_t dx = CubWrap(std::int64_t{Pose.x} + p.x - eye.x);
      const std::int32_t dz = CubWrap(std::int64_t{Pose.z} + p.z - eye.z);
      if (Hypot2D(dx, dz) <= kSinkRadius) p.y = kSinkDepth;
    }
  }
}

void CubStreamFarGround_CL::SetMap(const std::uint8_t* tiles, const std::int32_t* heights,
                                   std::uint32_t width, std::uint32_t height) {
  TileMap = tiles;
  HeightMap = heights;
  MapWidth = width;
  MapHeight = height;
  BlockTiles.clear();
  if (tiles && width != 0 && height != 0) {
    BlockTiles.assign(std::size_t{width} * height, 0);
    // Blocks at the right and bottom edges hold only the cells inside the map.
    for (std::uint32_t bz = 0; bz < height; bz += kBlock) {
      for (std::uint32_t bx = 0; bx < width; bx += kBlock) {
        // A map 25 cells wide gives blocks of 10, 10 and 5 columns.
        const std::uint32_t ex = std::min(bx + kBlock, width);
        const std::uint32_t ez = std::min(bz + kBlock, height);
        std::uint32_t votes[256] = {};
        for (std::uint32_t z = bz; z < ez; ++z)
          for (std::uint32_t x = bx; x < ex; ++x) ++votes[tiles[std::size_t{z} * width + x]];
        // The lowest tile wins a tie.
        int best = 0;
        for (int t = 1; t < 256; ++t)
          if (votes[t] > votes[best]) best = t;
        // The winner goes into every cell of the block, so lookups can index by map cell, even one
        // clamped to the edge, without working out the block.
        for (std::uint32_t z = bz; z < ez; ++z)
          for (std::uint32_t x = bx; x < ex; ++x)
            BlockTiles[std::size_t{z} * width + x] = static_cast<std::uint8_t>(best);
      }
    }
  }
  // Fills the heights for the current camera; the window numbers it sets are replaced just below.
  RecentreWindow();
  // The window of a camera standing at the ring, where the model is built.
  const std::int32_t cx = CellX(), cz = CellZ();
  const std::int32_t m = cx / kBlock, n = cz / kBlock;
  // The first Update measures its shift from these numbers, so they have to match the position of
  // the points as built rather than the camera.
  WindowColumn = static_cast<std::int32_t>(
      (HalfSpan(MapWidth, m) - BasePosition.x + Pose.x - HalfSpan(kCells, cx)) / cx);
  WindowRow = static_cast<std::int32_t>(
      (HalfSpan(MapHeight, n) + BasePosition.z - Pose.z - HalfSpan(kCells, cz)) / cz);
}

std::int32_t CubStreamFarGround_CL::HeightAt(std::int32_t x, std::int32_t, std::int32_t z) const {
  if (!HeightMap || MapWidth == 0 || MapHeight == 0) return BasePosition.y;
  const std::int32_t cx = CellX(), cz = CellZ();
  const std::int32_t m = cx / kBlock, n = cz / kBlock;
  const std::int64_t u = HalfSpan(MapWidth, m) - BasePosition.x + x;
  const std::int64_t v = HalfSpan(MapHeight, n) + BasePosition.z - z;
  // Subtracting the window here cancels the addition in SampleHeight, so the samples come from the
  // map cell under (x, z) wherever the camera is.
  const std::int64_t c0 = u / cx - WindowColumn, r0 = v / cz - WindowRow;
  // The remainder is the offset inside the far cell: u = 40000 lies 9280 into cell 1.
  const double fu = static_cast<double>(u - (u / cx) * cx);
  const double fv = static_cast<double>(v - (v / cz) * cz);
  auto sample = [this](std::int64_t c, std::int64_t r) { return SampleHeight(c, r); };
  return BasePosition.y + CubCellHeight(sample, c0, r0, fu, cx, fv, cz);
}

// ---- frame ----

void CubStreamFarGround_CL::Update() {
  if (!BeginStreamFrame()) return;
  // Saved before RecentreWindow replaces them, since FollowWindow takes the shift in whole cells.
  const std::int32_t old_column = WindowColumn, old_row = WindowRow;
  RecentreWindow();
  FollowWindow(WindowColumn - old_column, WindowRow - old_row, CellX(), CellZ());
  SinkNearPoints();
  CubPose eye;
  CubAngles view;
  System->Camera.GetPose(&eye, &view);
  // Comes last so that the projection uses the refilled and sunk heights.
  ProjectPoints(eye, view, System->Camera.GetZoom(), WindowPoints, kPoints * kPoints);
}

void CubStreamFarGround_CL::DrawCell(std::int32_t column, std::int32_t row) {
  if (!System || BlockTiles.empty()) return;
  // The limit is cells, not points, because the corners below also read column + 1 and row + 1.
  if (column < 0 || row < 0 || column >= kCells || row >= kCells) return;
  CellCorners k;
  k.p00 = &WindowPoint(column, row);
  k.p10 = &WindowPoint(column + 1, row);
  k.p01 = &WindowPoint(column, row + 1);
  k.p11 = &WindowPoint(column + 1, row + 1);
  if (!AnyCornerVisible(k)) return;

  const std::uint32_t e = MeanCornerDistance(k);
  if (e < kNearestCellDistance) return;
  const auto limit = static_cast<std::uint32_t>(DrawDistance);
  std::uint32_t alpha = 255;
  if (e > kFullAlphaDistance) {
    // Halfway through the band, at 168960, this gives 15360 * 255 / 30720 = 127. DrawDistance must
    // differ from kFullAlphaDistance, or the divisor is 0.
    alpha = static_cast<std::uint32_t>(std::uint64_t{limit - e} * 255 /
                                       (limit - kFullAlphaDistance));
    if (alpha > 255) alpha = 255;
  }

  // Steepness is the height difference along both diagonals, capped so that the first shading
  // value stays within 0 to 0.5.
  const std::int32_t s = std::min(std::abs(k.p10->y - k.p01->y) + std::abs(k.p00->y - k.p11->y),
                                  5000);
  const std::int64_t sum = std::int64_t{k.p00->y} + k.p10->y + k.p01->y + k.p11->y;
  // The second shading value falls from 1 at height 0 to 0 at 3000 units above or below; a mean of
  // 1000 gives about 0.67.
  const std::int64_t mean = std::min<std::int64_t>(std::llabs(sum) / 4, 3000);
  ShadeCell(s / 10000.0, (3000 - mean) / 3000.0, 150);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(alpha));
  const int graph = TileTextures ? TileTextures[ModalTileAt(column, row)] : -1;
  DrawCellPicture(k, graph, false);
  EndCell();
}
