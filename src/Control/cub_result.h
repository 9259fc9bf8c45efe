// The result screen after a mission.
//
// Until its own screen is built it shows its name and leaves for scene 3.
#pragma once

#include <cstdint>

#include "Control/cub_placeholder_scene.h"

class CubResult_CL : public CubPlaceholderScene {
 public:
  CubResult_CL() : CubPlaceholderScene("RESULT", 3) {}
};
