// The credits (scene states 2 and 8).
//
// Until its own screen is built it shows its name and leaves for scene 0.
#pragma once

#include <cstdint>

#include "Control/cub_placeholder_scene.h"

class CubCredit_CL : public CubPlaceholderScene {
 public:
  CubCredit_CL() : CubPlaceholderScene("CREDITS", 0) {}
};
