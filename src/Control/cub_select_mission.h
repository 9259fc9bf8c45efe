// The mission select screen.
//
// Until its own screen is built it shows its name and leaves for scene 0.
#pragma once

#include <cstdint>

#include "Control/cub_placeholder_scene.h"

class CubSelectMission_CL : public CubPlaceholderScene {
 public:
  CubSelectMission_CL() : CubPlaceholderScene("MISSION SELECT", 0) {}

  // Writes the save file of the current machine kind (nothing while saving is off).
  void WriteSaveFile() {}

  std::uint32_t ClearedMask = 0;  // bit n: mission n + 1; bits 11-13 the survival stages
};
