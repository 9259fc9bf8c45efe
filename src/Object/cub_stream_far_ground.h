// The far ring: a window of 15 x 15 points (14 x 14 cells of 30720 units, ten
// map cells each) over the near terrain's maps, drawn only beyond 30720 units.
// Each far cell shows the most frequent tile of its 10 x 10 block of map
// cells, reduced once when the map is set.
#pragma once

#include <cstdint>
#include <vector>

#include "Control/cub_draw_list.h"
#include "Object/cub_ground.h"

class CubStreamFarGround_CL : public CubGround_CL, public CubDrawList_CL::CellDrawer {
 public:
  static constexpr int kCells = 14;
  static constexpr int kPoints = kCells + 1;
  static constexpr int kBlock = 10;  // map cells per far cell, each way

  CubStreamFarGround_CL();

  using CubGround_CL::IsPointVisible;
  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionFarTerrain; }
  std::int32_t GetTypeId() override { return TypeId; }
  void Update() override;
  void Draw() override {}  // no backdrop
  bool IsPointVisible(const CubModelPoint& point) override;
  CubBoundingBox GetBoundingBox() override;
  void InitGround(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                  const int* texture_table) override;
  std::int32_t HeightAt(std::int32_t x, std::int32_t y, std::int32_t z) const override;
  void DrawCell(std::int32_t column, std::int32_t row) override;

  // The tables are the caller's and must outlive the ring.
  void SetMap(const std::uint8_t* tiles, const std::int32_t* heights, std::uint32_t width,
              std::uint32_t height);
  void RecentreWindow();
  // Lowers the points around the camera below the near terrain.
  void SinkNearPoints();
  // The block tile and the height (times the scale) under window point (c, r).
  std::uint8_t ModalTileAt(std::int32_t column, std::int32_t row) const;
  std::int64_t SampleHeight(std::int64_t column, std::int64_t row) const;
  // The reduced tile map at map cell (x, z); 0 outside it or before SetMap.
  std::uint8_t BlockTile(std::uint32_t x, std::uint32_t z) const;
  CubModelPoint& WindowPoint(std::int32_t column, std::int32_t row) {
    return WindowPoints[row * kPoints + column];
  }

  // ---- fields ----
  const int* TileTextures = nullptr;
  CubPose BasePosition;  // x, y, z
  const std::uint8_t* TileMap = nullptr;
  const std::int32_t* HeightMap = nullptr;
  std::vector<std::uint8_t> BlockTiles;  // w x h, empty before SetMap
  std::int32_t WindowColumn = 0;         // far cells
  std::int32_t WindowRow = 0;
  CubModelPoint WindowPoints[kPoints * kPoints];
  std::int32_t TypeId = 0;
  std::int32_t HeightScale = 100;
};
