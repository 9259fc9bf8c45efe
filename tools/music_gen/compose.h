// The pieces: each writes one whole loop, stereo, at the given rate.
#pragma once

#include <cstdint>

#include "tools/music_gen/music_tracks.h"
#include "tools/music_gen/synth.h"

namespace mg {

Stereo Compose(MusicStyle style, int rate, std::uint64_t seed);

}  // namespace mg
