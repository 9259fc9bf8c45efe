// Map pictures painted from a mission's own terrain map: each pixel takes the
// colour of the tile role under it, shaded by the slope, so that the roads,
// rivers, towns and woods of the briefing and the DLS agree with the ground
// the mission is played on.
#include <algorithm>
#include <cstdint>

#include "Object/cub_terrain_maps.h"
#include "tools/picture_gen/painters.h"
#include "tools/picture_gen/tile_roles_data.h"

namespace pg {

namespace {

// The ground an entry plays on: near terrain 20000 + n - 1 is map n + 1 with
// the tile sheet of that group; entry 0 (training) the field of map 1.
struct MissionGround {
  int map;
  int sheet;  // index into tiles::kSheets
};

MissionGround GroundOf(int mission) {
  static constexpr int kSheetOfGroup[14] = {0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 7, 7, 8, 9};
  if (mission >= 1 && mission <= 14) return {mission + 1, kSheetOfGroup[mission - 1]};
  return {1, 9};
}

Rgb TileColour(const tiles::Sheet& sheet, int tile) {
  const tiles::Tile& t = sheet.tiles[tile >= 0 && tile < sheet.count ? tile : 0];
  return {static_cast<float>(t.r), static_cast<float>(t.g), static_cast<float>(t.b)};
}

}  // namespace

bool TerrainMapPicture(Canvas& c, int mission, int inset_cells) {
  const MissionGround g = GroundOf(mission);
  const CubTerrainMap& map = CubGetTerrainMap(g.map);
  const int w = static_cast<int>(map.width), h = static_cast<int>(map.height);
  if (w <= 2 * inset_cells || h <= 2 * inset_cells || !map.tiles) return false;
  const tiles::Sheet& sheet = tiles::kSheets[g.sheet];
  const int span_x = w - 2 * inset_cells, span_z = h - 2 * inset_cells;
  auto height = [&](int col, int row) -> float {
    if (!map.heights) return 0;
    col = std::clamp(col, 0, w - 1);
    row = std::clamp(row, 0, h - 1);
    return static_cast<float>(map.heights[static_cast<std::size_t>(row) * w + col]);
  };
  for (int y = 0; y < c.H(); ++y) {
    // Picture top is north: map row 0, world +z.
    const int row = inset_cells + std::min(span_z - 1, y * span_z / c.H());
    for (int x = 0; x < c.W(); ++x) {
      const int col = inset_cells + std::min(span_x - 1, x * span_x / c.W());
      Rgb colour = TileColour(sheet, map.tiles[static_cast<std::size_t>(row) * w + col]);
      // Light from the north-west; y grows downwards, so a hill is negative.
      const float slope = (height(col + 1, row + 1) - height(col - 1, row - 1)) / 40.f;
      colour = colour * std::clamp(1.f + slope, 0.6f, 1.3f);
      c.Set(x, y, colour);
    }
  }
  return true;
}

}  // namespace pg
