// Night darkening: a black veil that explosions and flares thin out.
#pragma once

#include <cstdint>

#include "Object/Concreate/effects/cub_screen_overlay.h"

class CubDarkness_CL : public CubScreenOverlay {
 public:
  static constexpr std::int32_t kTypeId = 34100;

  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }
};
