// The near terrain with a second, animated picture blended over every cell:
// rain running over the ground.
#pragma once

#include <cstdint>

#include "Object/cub_stream_ground.h"

class CubStreamEffectGround_CL : public CubStreamGround_CL {
 public:
  void Update() override;
  void DrawCell(std::int32_t column, std::int32_t row) override;

  const int* OverlayTextures = nullptr;  // one graph handle per overlay frame
  std::uint32_t OverlayFrameCount = 1;
  std::uint32_t OverlayFrame = 0;
};
