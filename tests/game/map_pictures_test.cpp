// The briefing detail maps and the DLS map details of the built game folder
// show their mission's own terrain: nearly every pixel has the colour of the
// tile role of the map cell under it (give or take the slope shading), so the
// routes drawn over them cross the same roads, rivers and towns as the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Object/cub_terrain_maps.h"
#include "kit/internal.h"
#include "tests/harness/harness.h"
#include "tools/picture_gen/tile_roles_data.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace tiles = pg::tiles;

struct Ground {
  int mission, map, sheet;
};

// Entry n plays on near terrain 20000 + n - 1: map n + 1 with that group's sheet.
constexpr Ground kGrounds[] = {
    {1, 2, 0}, {3, 4, 0}, {5, 6, 0}, {6, 7, 1}, {7, 8, 2}, {9, 10, 4}, {10, 11, 5}, {11, 12, 7}, {12, 13, 7},
};

// The share of sampled pixels whose colour is their cell's tile colour times
// one brightness factor for all three channels.
double Agreement(const std::string& file, const Ground& g, int inset) {
  const auto image = kit::detail::DecodeImageFile(harness::GameFolder() + "/" + file);
  if (!image) return -1;
  const CubTerrainMap& map = CubGetTerrainMap(g.map);
  const tiles::Sheet& sheet = tiles::kSheets[g.sheet];
  const int w = static_cast<int>(map.width), h = static_cast<int>(map.height);
  const int span_x = w - 2 * inset, span_z = h - 2 * inset;
  int agree = 0, total = 0;
  for (int y = 1; y < image->height; y += 7) {
    for (int x = 3; x < image->width; x += 7) {
      const int col = inset + std::min(span_x - 1, x * span_x / image->width);
      const int row = inset + std::min(span_z - 1, y * span_z / image->height);
      const int tile = map.tiles[static_cast<std::size_t>(row) * w + col];
      const tiles::Tile& t = sheet.tiles[tile < sheet.count ? tile : 0];
      const std::uint32_t p = image->Row(y)[x];
      const double got[3] = {static_cast<double>((p >> 16) & 0xFF), static_cast<double>((p >> 8) & 0xFF),
                             static_cast<double>(p & 0xFF)};
      const double want[3] = {static_cast<double>(t.r) + 1, static_cast<double>(t.g) + 1, static_cast<double>(t.b) + 1};
      // One factor k for all channels: the ratios stay within a narrow band.
      double lo = 1e9, hi = 0;
      for (int i = 0; i < 3; ++i) {
        const double k = (got[i] + 1) / want[i];
        lo = std::min(lo, k);
        hi = std::max(hi, k);
      }
      agree += hi - lo < 0.12 ? 1 : 0;
      ++total;
    }
  }
  return total ? static_cast<double>(agree) / total : 0;
}

TEST(MapPictures, BriefingAndDlsMapsShowTheMissionsTerrain) {
  for (const Ground& g : kGrounds) {
    char briefing[64], dls[64];
    std::snprintf(briefing, sizeof briefing, "Res/gui/briefing_detail_map_%02d.bmp", g.mission);
    std::snprintf(dls, sizeof dls, "Res/gui/dls_map_detail%02d.bmp", g.mission);
    // The briefing's map plane spans the whole map, the DLS the play area.
    EXPECT_GT(Agreement(briefing, g, 0), 0.9) << briefing;
    EXPECT_GT(Agreement(dls, g, 15), 0.9) << dls;
  }
}

// A map that is one mission's must not pass as another's: the check tells
// terrains apart.
TEST(MapPictures, AnotherMissionsTerrainDoesNotPass) {
  EXPECT_LT(Agreement("Res/gui/dls_map_detail01.bmp", kGrounds[2], 15), 0.6);
  EXPECT_LT(Agreement("Res/gui/briefing_detail_map_09.bmp", kGrounds[7], 0), 0.6);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
