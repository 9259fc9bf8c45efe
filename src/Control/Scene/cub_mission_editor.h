// The private-mission list.
//
// Until its own screen is built it shows its name and leaves for scene 0.
#pragma once

#include <cstdint>

#include "Control/cub_placeholder_scene.h"

class CubMissionEditor_CL : public CubPlaceholderScene {
 public:
  CubMissionEditor_CL() : CubPlaceholderScene("PRIVATE MISSIONS", 0) {}

  void ListMissionFiles() {}
};
