// The one form of a jointed machine's part model: points and faces that the
// part classes copy into their own records, shared with the model checks.
// The tables are written by the generators under tools/models.
#pragma once

#include <cstdint>
#include <span>

// A model point before the transform (y grows downwards, forward is -z).
struct CubPartPoint {
  std::int32_t x, y, z;
};

// A face: four point numbers (a triangle repeats its third) laid on the
// texture's upper-left, upper-right, lower-right and lower-left corners, a
// palette entry shown when the texture word is 0, and the texture word.
struct CubPartFace {
  std::int32_t corners[4];
  std::int32_t palette;
  std::int32_t texture;
};

struct CubPartModel {
  std::span<const CubPartPoint> points;
  std::span<const CubPartFace> faces;
};
