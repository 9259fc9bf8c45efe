// Recipes for the sound effects, by file name below ./Res/Sound/.
#pragma once

#include <string_view>

#include "tools/sound_gen/dsp.h"

namespace sg {

struct EffectRecipe {
  std::string_view file;  // below ./Res/Sound/, e.g. "gun01.wav" or "boot/apu01.wav"
  int rate;
  Buf (*make)(Rng& rng, int rate);
};

// nullptr when the file has no recipe.
const EffectRecipe* FindEffect(std::string_view file);

// Sample rate of the loops that play as positional sounds: the sound manager
// counts frequency -1 as 8000 Hz when it shifts their pitch for Doppler.
inline constexpr int kPositionalLoopRate = 8000;

}  // namespace sg
