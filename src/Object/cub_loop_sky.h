// The sky layer: a 12 x 12 grid of cells of one repeating cloud picture at a
// fixed height. It follows the camera and drifts slowly, jumping back by one
// whole cell when the drift passes half a cell, so that it looks endless.
#pragma once

#include <cstdint>

#include "Object/cub_obj_base.h"

class CubLoopSky_CL : public CubObjBase_CL {
 public:
  static constexpr int kCells = 12;
  static constexpr int kPoints = kCells + 1;
  static constexpr std::int32_t kTypeId = 29999;
  static constexpr double kScale = 400.0;
  static constexpr std::int32_t kDriftX = 100;  // per frame
  static constexpr std::int32_t kDriftZ = 580;

  CubLoopSky_CL();

  using CubObjBase_CL::IsPointVisible;
  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void Draw() override;
  bool IsPointVisible(const CubModelPoint& point) override;

  virtual std::int32_t InitSky(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table);
  // In model units; the scale makes world cells of 400 times this.
  void SetCellSize(std::int32_t x, std::int32_t z);

  // ---- fields ----
  CubPose Layer;  // x, y, z; y is the layer's height
  CubPose Drift;  // x, z; y stays 0
  const int* TextureTable = nullptr;
  CubModelPoint Points[kPoints * kPoints];
  std::uint8_t CellPictures[kCells * kCells] = {};
  std::int32_t CellSizeX = 600;
  std::int32_t CellSizeZ = 600;
};
