// Fog: a white veil that explosions and flares lift.
#pragma once

#include <cstdint>

#include "Object/Concreate/effects/cub_screen_overlay.h"

class CubFog_CL : public CubScreenOverlay {
 public:
  static constexpr std::int32_t kTypeId = 34101;

  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }
};
