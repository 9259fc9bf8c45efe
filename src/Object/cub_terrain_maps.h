// The 17 terrain maps the program carries: tile and height tables of the grounds.
#pragma once

#include <cstdint>

struct CubTerrainMap {
  std::uint32_t width, height;     // map cells
  const std::uint8_t* tiles;       // width x height tile bytes
  const std::uint8_t* tiles_alt;   // map 6 only: the table older recordings use; else null
  const std::int32_t* heights;     // width x height map heights, 0 or below (y grows downwards)
};

inline constexpr int kCubTerrainMapCount = 17;

// Map 1..17, decoded on the first call; the entry of column c and row r is at
// index width * r + c. Any other number answers an empty map (size 0, no tables).
const CubTerrainMap& CubGetTerrainMap(int number);

namespace cub_terrain_detail {

// The packed tables that tools/terrain/make_maps.py writes into
// cub_terrain_maps_data.cpp: base64 text, a null table is all zeros.
struct PackedTerrainMap {
  std::uint32_t width, height;
  const char* tiles;      // byte runs
  const char* tiles_alt;  // byte runs
  const char* heights;    // zigzag LEB128 deltas along the rows, then byte runs
};

inline constexpr int kTerrainMapCount = kCubTerrainMapCount;
extern const PackedTerrainMap kPackedTerrainMaps[kTerrainMapCount];

}  // namespace cub_terrain_detail
