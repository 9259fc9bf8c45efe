// The near terrain: a window of 37 x 37 points (36 x 36 cells of 3072 units)
// over a height map, kept centred on the camera by whole cells, each cell
// drawn with the tile picture the tile map gives it. The map is centred on the
// creation position; heights, tiles and the window all count from there.
#pragma once

#include <cstdint>

#include "Control/cub_draw_list.h"
#include "Object/cub_ground.h"

class CubStreamGround_CL : public CubGround_CL, public CubDrawList_CL::CellDrawer {
 public:
  static constexpr int kCells = 36;
  static constexpr int kPoints = kCells + 1;
  static constexpr std::int32_t kHorizonReach = 287280;

  CubStreamGround_CL();

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  std::int32_t GetTypeId() override { return TypeId; }
  void Update() override;
  void Draw() override;
  CubBoundingBox GetBoundingBox() override;
  void InitGround(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                  const int* texture_table) override;
  std::int32_t HeightAt(std::int32_t x, std::int32_t y, std::int32_t z) const override;
  void DrawCell(std::int32_t column, std::int32_t row) override;

  // The tables are the caller's and must outlive the terrain; the entry of
  // column c and row r is at w x r + c.
  void SetMap(const std::uint8_t* tiles, const std::int32_t* heights, std::uint32_t width,
              std::uint32_t height);
  // Moves the window to the camera's cell and loads the window's heights.
  void RecentreWindow();
  // The tile byte under cell (column, row) of the window.
  std::uint8_t TileAt(std::int32_t column, std::int32_t row) const;
  CubModelPoint& WindowPoint(std::int32_t column, std::int32_t row) {
    return WindowPoints[row * kPoints + column];
  }

  // ---- fields ----
  const int* TileTextures = nullptr;
  CubPose BasePosition;  // x, y, z: the creation position
  const std::uint8_t* TileMap = nullptr;
  const std::int32_t* HeightMap = nullptr;
  std::int32_t WindowColumn = 0;
  std::int32_t WindowRow = 0;
  CubModelPoint WindowPoints[kPoints * kPoints];
  std::int32_t TypeId = 0;
  std::int32_t HeightScale = 100;

 protected:
  // The map height at the clamped cell, times the height scale.
  std::int64_t HeightSample(std::int64_t column, std::int64_t row) const;
  // Steps of DrawCell up to the blend mode: false when the cell is not drawn.
  bool PrepareCell(std::int32_t column, std::int32_t row, CellCorners* corners,
                   std::int32_t* alpha);
  int TileGraph(std::int32_t column, std::int32_t row) const;
};
