// The ending.
//
// Until its own screen is built it shows its name and leaves for scene 0.
#pragma once

#include <cstdint>

#include "Control/cub_placeholder_scene.h"

class CubEnding_CL : public CubPlaceholderScene {
 public:
  CubEnding_CL() : CubPlaceholderScene("ENDING", 0) {}

  // Escape jumps the ending's timeline forward: to the credit scenario.
  void Skip();
};
