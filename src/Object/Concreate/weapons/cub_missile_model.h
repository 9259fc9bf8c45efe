// The body every missile shares: a pointed tube with four tail fins, all
// flat faces in the palette's missile colours. Forward is -z.
#pragma once

#include <cstdint>

namespace CubMissileModel {

inline constexpr int kPointCount = 17;
inline constexpr int kQuadCount = 17;
inline constexpr std::uint32_t kFlatColourBase = 0x10000000;

struct Point {
  std::int32_t x, y, z;
};

struct Face {
  std::uint8_t corners[4];  // a triangle repeats its last corner
  std::uint8_t palette;
};

// 0 nose; then rings of up, down, left, right at the front of the body (1-4),
// the end of the body (5-8) and the tail (9-12); 13-16 the fin tips.
inline constexpr Point kPoints[kPointCount] = {
    {0, 0, -84},
    {0, -8, -56}, {0, 8, -56}, {-8, 0, -56}, {8, 0, -56},
    {0, -8, 80},  {0, 8, 80},  {-8, 0, 80},  {8, 0, 80},
    {0, -8, 104}, {0, 8, 104}, {-8, 0, 104}, {8, 0, 104},
    {0, -24, 104}, {0, 24, 104}, {-24, 0, 104}, {24, 0, 104},
};

inline constexpr Face kFaces[kQuadCount] = {
    // The nozzle.
    {{9, 12, 10, 11}, 20},
    // The nose cone.
    {{0, 1, 4, 4}, 21}, {{0, 4, 2, 2}, 21}, {{0, 2, 3, 3}, 21}, {{0, 3, 1, 1}, 21},
    // The body.
    {{1, 4, 8, 5}, 22}, {{4, 2, 6, 8}, 22}, {{2, 3, 7, 6}, 22}, {{3, 1, 5, 7}, 22},
    // The tail section and its fins.
    {{5, 8, 12, 9}, 23}, {{8, 6, 10, 12}, 23}, {{6, 7, 11, 10}, 23}, {{7, 5, 9, 11}, 23},
    {{5, 13, 9, 9}, 23}, {{6, 14, 10, 10}, 23}, {{7, 15, 11, 11}, 23}, {{8, 16, 12, 12}, 23},
};

}  // namespace CubMissileModel
