// The explanation of each campaign entry on the mission select: a title and
// nine lines (empty where the text is shorter). The picture generator paints
// the same texts into its entry pictures.
#pragma once

#include <cstdint>

struct CubMissionTextEntry {
  const char* title;
  const char* lines[9];
};

extern const CubMissionTextEntry CubMissionText[15];
