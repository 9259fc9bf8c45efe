// The flying textured square with no look of its own (the lightning flash
// panel): the factory's preset sets its images, life, motion, blend and size.
#pragma once

#include <cstdint>

#include "Object/cub_obj_3d.h"

class CubCommonPanel_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 38999;
  static constexpr std::int32_t kHalfSize = 400;

  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void BuildModel(std::uint8_t far_flag) override;
  void Update() override;
  void DrawQuad(CubModelQuad* quad) override;
  std::int32_t GetTypeId() override { return kTypeId; }

  // age / Life: the square runs from 1 / Life at its first drawn frame to 1.
  double Progress() const;

  std::int32_t Life = 15;
  std::int32_t ImageCount = 1;
  std::int32_t Speed = 0;
  std::int32_t SpeedStep = 0;
  std::int32_t PitchRate = 0, HeadingRate = 0, RollRate = 0;
  std::int32_t PitchRateStep = 0, HeadingRateStep = 0, RollRateStep = 0;
  double ScaleStart = 1.0, ScaleEnd = 1.0;
  std::int32_t BlendMode = 0;
  std::uint8_t AlphaStart = 255, AlphaEnd = 255;
  std::uint8_t NightBoost = 0;

  std::int32_t ImageRoom = 0;
  CubModelPoint Corners[4];
  CubModelQuad Square;
};
