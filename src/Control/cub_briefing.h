// The mission briefing.
//
// Until its own screen is built it shows its name; decide enters the mission
// and cancel goes back to the mission select.
#pragma once

#include <cstdint>

#include "Control/cub_placeholder_scene.h"

class CubBriefing_CL : public CubPlaceholderScene {
 public:
  CubBriefing_CL()
      : CubPlaceholderScene("BRIEFING", 5, "Decide: start the mission   Cancel: mission select") {}

  void OnKeysReleased(std::uint32_t word);
  void DrawRouteArrows() {}
};
