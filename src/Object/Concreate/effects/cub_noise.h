// The grain of the night-vision picture; drawn only while FLIR is on.
#pragma once

#include <cstdint>

#include "Object/Concreate/effects/cub_screen_overlay.h"

class CubNoise_CL : public CubScreenOverlay {
 public:
  static constexpr std::int32_t kTypeId = 34102;
  static constexpr std::int32_t kTile = 256;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t TileX = 0;
  std::int32_t TileY = 0;
};
