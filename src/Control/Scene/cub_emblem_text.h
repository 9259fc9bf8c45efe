// The 44 emblems: the picture that shows each, its name and the lines of its
// description; records 8..11 read otherwise in the survival stages.
#pragma once

#include <cstdint>

struct CubEmblemText {
  const char* picture;  // below "./Res/gui/emblem/"; "sot" pictures take the kind
  const char* name;
  const char* lines[4];
};

extern const CubEmblemText CubEmblemTexts[44];
// Records 8..11 in the survival stages, by record - 8.
extern const char* const CubSurvivalEmblemLines[4][4];
