// Writing pictures in the formats the game opens: BMP, PNG and JPEG.
#pragma once

#include <string>

#include "tools/picture_gen/canvas.h"

namespace pg {

// How a BMP is stored. Pictures of at most 256 colours are always written with
// a palette (run-length coded when that is smaller), exactly. A large picture
// with more colours may be reduced to 256 colours so that the game folder stays
// small; every other picture is written as 24-bit RGB.
enum class BmpDepth {
  Auto,     // a palette when exact, or when the picture is large; else 24-bit
  Full,     // 24-bit unless the palette is exact
  Reduced,  // always a palette, reduced when needed
};

// Pure black stays pure black and nothing else becomes it, so the kit's
// see-through colour survives every reduction.
bool WriteBmp(const std::string& path, const Canvas& c, BmpDepth depth = BmpDepth::Auto);
bool WritePngFile(const std::string& path, const Canvas& c);
bool WriteJpeg(const std::string& path, const Canvas& c, int quality = 88);

// Writes by the extension of `path` (.bmp, .png, .jpg; any case).
bool WritePicture(const std::string& path, const Canvas& c, BmpDepth depth = BmpDepth::Auto);

}  // namespace pg
