/*
 * Holds the built-in terrain maps to a table of known facts, so that changed or wrongly decoded
 * data fails a test. The first test walks the table, asks CubGetTerrainMap for each number, checks
 * size and pointers before it reads a cell, then compares tiles, heights and checksum. The other
 * tests compare map 6's second tile table with its first, and cover repeated calls and numbers out
 * of range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>

#include "Object/cub_terrain_maps.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Tiles are unsigned bytes, so -1 can't be mistaken for a real lowest value.
constexpr int kAny = -1;  // lowest tile value not fixed

struct MapFacts {
  int number;
  std::uint32_t width, height;
  int tile_values, lowest_tile, highest_tile;
  std::int32_t highest, lowest;  // map heights: the highest ground has the most negative value
  bool zero_tiles, zero_heights;
  std::uint32_t checksum;        // printed by tools/terrain/make_maps.py
};

constexpr MapFacts kMaps[] = {
    {1, 70, 70, 4, 0, 3, 0, -135, false, false, 0xAFB9B111u},
    {2, 120, 150, 14, kAny, 35, 0, -70, false, false, 0x2749667Fu},
    {3, 150, 150, 44, kAny, 83, 0, -32, false, false, 0x238FC8A9u},
    {4, 100, 100, 4, 3, 8, 0, 0, false, true, 0x4A564D12u},
    {5, 100, 180, 39, kAny, 95, 0, -254, false, false, 0x30D6C8AEu},
    {6, 120, 120, 14, kAny, 95, -5, -255, false, false, 0x9B432C6Cu},
    {7, 120, 180, 2, 0, 1, 0, -79, false, false, 0x5F553D6Bu},
    {8, 180, 180, 1, 0, 0, -3, -24, true, false, 0x1A5A35ABu},
    {9, 120, 150, 12, 0, 11, 0, -153, false, false, 0x35137A31u},
    {10, 120, 170, 54, kAny, 69, -2, -134, false, false, 0xD7D83912u},
    {11, 150, 180, 18, 0, 17, 0, 0, false, true, 0x6D3256C5u},
    {12, 200, 200, 57, kAny, 62, 0, -147, false, false, 0xCA2CC5ECu},
    {13, 140, 140, 21, kAny, 70, 0, -135, false, false, 0x0331EC16u},
    {14, 140, 140, 14, 0, 13, 0, -202, false, false, 0x0A9E3DC2u},
    {15, 100, 100, 2, 0, 1, 0, -102, false, false, 0x2186F43Au},
    {16, 30, 30, 14, kAny, 63, 0, -36, false, false, 0x0DCD881Fu},
    {17, 30, 30, 1, 0, 0, 0, 0, true, true, 0x77F25255u},
};

std::size_t Cells(const CubTerrainMap& map) { return static_cast<std::size_t>(map.width) * map.height; }

// FNV-1a over the tiles, the second tiles and each height as four bytes, lowest first.
std::uint32_t Checksum(const CubTerrainMap& map) {
  std::uint32_t value = 0x811C9DC5u;
  // The product has to wrap at 32 bits, as FNV-1a expects; a wider type would give other sums.
  auto feed = [&value](std::uint8_t byte) { value = (value ^ byte) * 0x01000193u; };
  for (std::size_t i = 0; i < Cells(map); ++i) feed(map.tiles[i]);
  if (map.tiles_alt) {
    for (std::size_t i = 0; i < Cells(map); ++i) feed(map.tiles_alt[i]);
  }
  for (std::size_t i = 0; i < Cells(map); ++i) {
    // The cast keeps the bit pattern of a negative height: -2 becomes 0xFFFFFFFE and feeds FE, FF,
    // FF, FF.
    const auto bits = static_cast<std::uint32_t>(map.heights[i]);
    for (int shift = 0; shift < 32; shift += 8) feed(static_cast<std::uint8_t>(bits >> shift));
  }
  return value;
}

void ExpectTileValues(const MapFacts& facts, const std::uint8_t* tiles, std::size_t cells) {
  // The set sorts and drops repeats, so its size counts the different tiles and its ends are the
  // extremes. It needs at least one cell, since an empty set has no ends to read.
  const std::set<int> values(tiles, tiles + cells);
  EXPECT_EQ(static_cast<int>(values.size()), facts.tile_values);
  EXPECT_EQ(*values.rbegin(), facts.highest_tile);
  if (facts.lowest_tile != kAny) {
    EXPECT_EQ(*values.begin(), facts.lowest_tile);
  }
}

TEST(TerrainMapsTest, EveryMapHoldsItsSizeTilesHeightsAndData) {
  for (const MapFacts& facts : kMaps) {
    SCOPED_TRACE(facts.number);
    const CubTerrainMap& map = CubGetTerrainMap(facts.number);
    // A failed ASSERT leaves the test at once, so a wrong size or null table is not read below;
    // the maps after it then go unchecked.
    ASSERT_EQ(map.width, facts.width);
    ASSERT_EQ(map.height, facts.height);
    ASSERT_NE(map.tiles, nullptr);
    ASSERT_NE(map.heights, nullptr);
    const std::size_t cells = Cells(map);

    ExpectTileValues(facts, map.tiles, cells);
    // Compared as plain numbers: highest is the largest value, which is the lowest ground. Map 6
    // runs from -255 to -5.
    const auto [low, high] = std::minmax_element(map.heights, map.heights + cells);
    EXPECT_EQ(*high, facts.highest);
    EXPECT_EQ(*low, facts.lowest);
    if (facts.zero_tiles) {
      EXPECT_TRUE(std::all_of(map.tiles, map.tiles + cells, [](auto v) { return v == 0; }));
    }
    if (facts.zero_heights) {
      EXPECT_TRUE(std::all_of(map.heights, map.heights + cells, [](auto v) { return v == 0; }));
    }
    EXPECT_EQ(map.tiles_alt != nullptr, facts.number == 6);
    EXPECT_EQ(Checksum(map), facts.checksum) << "the map data changed; see tools/terrain/README.md";
  }
}

TEST(TerrainMapsTest, MapSixSecondTableDiffersInExactly714CellsWithTheSameValues) {
  // Rows stand in map order from 1, so index 5 is map 6.
  const MapFacts& facts = kMaps[5];
  const CubTerrainMap& map = CubGetTerrainMap(6);
  ASSERT_NE(map.tiles_alt, nullptr);
  const std::size_t cells = Cells(map);
  std::size_t differ = 0;
  // Each comparison adds 0 or 1.
  for (std::size_t i = 0; i < cells; ++i) differ += map.tiles[i] != map.tiles_alt[i];
  EXPECT_EQ(differ, 714u);
  ExpectTileValues(facts, map.tiles_alt, cells);
}

TEST(TerrainMapsTest, DecodesOnceAndAnswersAnEmptyMapOutsideOneToSeventeen) {
  EXPECT_EQ(&CubGetTerrainMap(12), &CubGetTerrainMap(12));
  EXPECT_EQ(CubGetTerrainMap(12).tiles, CubGetTerrainMap(12).tiles);
  // 0 and 18 are the nearest numbers on either side of the valid range.
  for (int number : {0, -1, 18, 1000}) {
    const CubTerrainMap& map = CubGetTerrainMap(number);
    EXPECT_EQ(map.width, 0u) << number;
    EXPECT_EQ(map.height, 0u) << number;
    EXPECT_EQ(map.tiles, nullptr) << number;
    EXPECT_EQ(map.tiles_alt, nullptr) << number;
    EXPECT_EQ(map.heights, nullptr) << number;
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
