// Ogg Vorbis files through libvorbisenc.
#pragma once

#include <cstdint>
#include <string>

#include "tools/music_gen/synth.h"

namespace mg {

// Quality is libvorbis VBR quality, -0.1 .. 1. The stream serial is fixed, so
// the same samples always give the same bytes.
bool WriteOggVorbis(const std::string& path, const Stereo& pcm, int rate, float quality, int serial);

}  // namespace mg
