// The score records.
//
// Until its own screen is built it shows its name and leaves for scene 5.
#pragma once

#include <cstdint>

#include "Control/cub_placeholder_scene.h"

class CubScore_CL : public CubPlaceholderScene {
 public:
  CubScore_CL() : CubPlaceholderScene("SCORE RECORDS", 5) {}

  // The title opens the records on the best record of every mission.
  void OpenFromTitle() {}
};
