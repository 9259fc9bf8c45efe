// The special options screen.
//
// Until its own screen is built it shows its name and leaves for scene 0.
#pragma once

#include <cstdint>

#include "Control/cub_placeholder_scene.h"

class CubSpecial_CL : public CubPlaceholderScene {
 public:
  CubSpecial_CL() : CubPlaceholderScene("SPECIAL", 0) {}

  // Writes the unlock flags and returns the bits that were newly set.
  std::uint32_t SaveUnlocks(std::uint32_t) { return 0; }
};
