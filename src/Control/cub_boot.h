// The cockpit start-up checklist.
//
// Until its own screen is built it shows its name and leaves for scene 14.
#pragma once

#include <cstdint>

#include "Control/cub_placeholder_scene.h"

class CubBoot_CL : public CubPlaceholderScene {
 public:
  CubBoot_CL() : CubPlaceholderScene("COCKPIT START-UP", 14) {}

  void Load(CubSystemManager_CL* root) { Init(root); }
  void RenderScreens() {}
};
