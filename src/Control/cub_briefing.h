// The mission briefing.
//
// Until its own screen is built it shows its name and leaves for scene 5.
#pragma once

#include <cstdint>

#include "Control/cub_placeholder_scene.h"

class CubBriefing_CL : public CubPlaceholderScene {
 public:
  CubBriefing_CL() : CubPlaceholderScene("BRIEFING", 5) {}

  void DrawRouteArrows() {}
};
