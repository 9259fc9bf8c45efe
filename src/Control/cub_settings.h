// The settings and key assignment: defaults, ./config.dat, and the settings
// screen's working copy.
#pragma once

#include <cstdint>

#include "Control/cub_placeholder_scene.h"

class CubSystemManager_CL;

class CubSettings_CL : public CubPlaceholderScene {
 public:
  CubSettings_CL() : CubPlaceholderScene("SETTINGS", 0) {}

  // Defaults, then ./config.dat, then the settings are put in force.
  void Init(CubSystemManager_CL* root) { CubPlaceholderScene::Init(root); }
};
