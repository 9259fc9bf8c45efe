// The mission select screen.
//
// Until its own screen is built it offers its first entry, the training
// ground (the tutorial), on decide, and goes back to the title on cancel.
#pragma once

#include <cstdint>

#include "Control/cub_placeholder_scene.h"

class CubSelectMission_CL : public CubPlaceholderScene {
 public:
  CubSelectMission_CL()
      : CubPlaceholderScene("MISSION SELECT", 0, "Decide: training ground   Cancel: title") {}

  void OnKeysReleased(std::uint32_t word);

  // Writes the save file of the current machine kind (nothing while saving is off).
  void WriteSaveFile() {}

  std::uint32_t ClearedMask = 0;  // bit n: mission n + 1; bits 11-13 the survival stages
};
