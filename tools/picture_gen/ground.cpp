// The ground tile sheets: every tile painted by its role, so that roads and
// bridges join at the middle of the edges they leave through, water shades
// into the same colour at every water tile's border, and fields show furrows.
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

#include "tools/picture_gen/painters.h"
#include "tools/picture_gen/tile_roles_data.h"

namespace pg {
namespace {

// substr cuts the count to the string's length, so a name shorter than the prefix just compares
// unequal.
bool Starts(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool Has(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// A tile being painted: its rectangle on the sheet, and seamless noise over it.
struct Tile {
  Canvas& c;
  int x0, y0, w, h;
  std::uint32_t seed;
  // Sequential state: each draw moves it on, so adding, removing or reordering draws changes all
  // later details of the tile. The noise and the pixel grain hash the seed instead and leave it
  // alone.
  Random rnd;

  Tile(Canvas& canvas, int x, int y, int width, int height, std::uint32_t s)
      : c(canvas), x0(x), y0(y), w(width), h(height), seed(s), rnd(s) {}

  // Noise over the tile that repeats at its edges; `cells` per tile side.
  // A picture larger than a tile keeps the tiles' grain: more cells, not larger ones.
  float N(int i, int j, int cells, int octaves, std::uint32_t salt = 0) const {
    // Whole-number scaling by width: 64 and 128 pixels both give a factor of 1, 512 gives 4. The
    // count stays an integer so that the noise still closes at the tile's edges.
    cells *= std::max(1, w / 128);
    // Sampled at pixel centres, so u and v run from just above 0 to just below `cells`, which is
    // also passed to Fbm as the period.
    const float u = (i + 0.5f) / w * cells, v = (j + 0.5f) / h * cells;
    // The salt gives a second, unrelated pattern on the same tile, for instance cracks that do not
    // follow the shading.
    return Fbm(u, v, seed ^ salt, octaves, cells);
  }
  // No check against the tile here: callers keep i and j within 0..w-1 and 0..h-1, or the pixel
  // lands on a neighbouring tile. Mixin does check.
  void Put(int i, int j, const Rgb& col) { c.Set(x0 + i, y0 + j, col); }
  void Mixin(int i, int j, const Rgb& col, float a) {
    if (i >= 0 && j >= 0 && i < w && j < h) c.Blend(x0 + i, y0 + j, col, a);
  }
  Rgb Get(int i, int j) const { return c.Get(x0 + i, y0 + j); }
  // A 64-pixel tile gives 1, a 32-pixel one 0.5, and 128 pixels or more give 2, so blades and
  // stones stop growing on large pictures.
  float S() const { return std::min(w, 128) / 64.f; }  // detail size against a 64-pixel tile

  // Fills the tile from a per-pixel function.
  void Each(const std::function<Rgb(int, int)>& f) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) Put(i, j, f(i, j));
  }
  // Wrapped small disc (so details at the border continue on the other side).
  void Dot(float cx, float cy, float r, const Rgb& col, float a = 1) {
    // Tries the disc at nine positions, one tile apart. With w = 64, a disc at x = 2 with r = 5 is
    // drawn again at x = 66, where its left part fills the columns from 61 on. The clip keeps the
    // copies off neighbouring tiles.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const float px = cx + dx * w, py = cy + dy * h;
        // Skips copies that lie wholly outside, with one pixel to spare. Most discs away from the
        // border are thus drawn once.
        if (px + r < -1 || py + r < -1 || px - r > w + 1 || py - r > h + 1) continue;
        c.Clip(x0, y0, w, h);
        c.Disc(x0 + px, y0 + py, r, col, a);
        c.NoClip();
      }
  }
  // Unlike Dot, a stroke is cut off at the border and does not come back on the other side.
  void Stroke(float ax, float ay, float bx, float by, float width, const Rgb& col, float a = 1) {
    c.Clip(x0, y0, w, h);
    c.Line(x0 + ax, y0 + ay, x0 + bx, y0 + by, width, col, a);
    c.NoClip();
  }
};

// ---- base textures ----

// Mottled ground of a colour: large patches, fine grain.
void Mottle(Tile& t, const Rgb& base, float patch, float grain, int cells = 4) {
  // Both terms are centred on zero, so the mean stays near `base`. A grain of 0.12 moves a pixel
  // by at most 6 percent either way. The grain is independent from pixel to pixel and therefore
  // needs no wrapping.
  t.Each([&](int i, int j) {
    const float p = t.N(i, j, cells, 3) - 0.5f;
    const float g = (static_cast<float>(Hash(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), t.seed) & 255) / 255.f - 0.5f);
    return base * (1 + p * patch + g * grain);
  });
}

void Grass(Tile& t, const Rgb& base, float dryness = 0) {
  Mottle(t, base, 0.35f, 0.12f, 4);
  // One blade per ten pixels: 409 on a 64 by 64 tile.
  const int blades = static_cast<int>(t.w * t.h / 10);
  for (int k = 0; k < blades; ++k) {
    const float x = t.rnd.Range(0, t.w), y = t.rnd.Range(0, t.h);
    const float len = t.rnd.Range(1.5f, 3.5f) * t.S();
    const bool light = t.rnd.Chance(0.5f);
    Rgb col = light ? base * 1.22f : base * 0.72f;
    // With dryness 0 the test stops before Chance, so no number is drawn. Going from 0 to a small
    // value therefore rearranges all the following blades, not just their colour.
    if (dryness > 0 && t.rnd.Chance(dryness)) col = Rgb{170, 155, 95};
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    // The blade rises towards smaller y and leans one pixel sideways every three steps. Both
    // coordinates wrap; t.h is added first because % of a negative number would stay negative.
    for (int s = 0; s < static_cast<int>(len); ++s) t.Mixin((px + s / 3) % t.w, (py - s + t.h) % t.h, col, 0.5f);
  }
}

// The radii are meant for a 64-pixel tile and scaled here, but the count is taken as given, so
// callers derive it from the tile's size. Later stones cover earlier ones.
void Stones(Tile& t, int count, float rmin, float rmax, const Rgb& col, float spread = 0.15f) {
  for (int k = 0; k < count; ++k) {
    const float x = t.rnd.Range(0, t.w), y = t.rnd.Range(0, t.h);
    const float r = t.rnd.Range(rmin, rmax) * t.S();
    const Rgb c = col * t.rnd.Range(1 - spread, 1 + spread);
    // Shadow, body and highlight must be painted in this order, as each partly covers the one
    // before.
    t.Dot(x + r * 0.3f, y + r * 0.3f, r, col * 0.45f, 0.5f);  // shadow
    t.Dot(x, y, r, c);
    t.Dot(x - r * 0.3f, y - r * 0.3f, r * 0.45f, c * 1.2f, 0.6f);  // sunlit top
  }
}

void Rock(Tile& t, const Rgb& base, float contrast) {
  t.Each([&](int i, int j) {
    const float n = t.N(i, j, 3, 4);
    // Highest where the noise crosses 0.5, so the threshold of 0.92 picks values within 0.04 of
    // it. That makes thin winding lines along a contour rather than blotches.
    const float ridge = 1 - std::fabs(t.N(i, j, 6, 3, 77) - 0.5f) * 2;
    float k = 1 + (n - 0.5f) * contrast;
    if (ridge > 0.92f) k *= 0.7f;  // cracks
    return base * k;
  });
}

void Sand(Tile& t, const Rgb& base, bool ripples) {
  t.Each([&](int i, int j) {
    float k = 1 + (t.N(i, j, 3, 3) - 0.5f) * 0.18f;
    if (ripples) {
      const float warp = t.N(i, j, 2, 2, 5) * 2;
      // Eight whole waves over the height, so the ripples meet at the upper and lower borders; on
      // 64 pixels each is 8 pixels long. The warp repeats with the tile and bends them without
      // breaking the join.
      k += 0.06f * std::sin((j / static_cast<float>(t.h) * 8 + warp) * 6.2831853f);
    }
    const float g = static_cast<float>(Hash(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), t.seed) & 255) / 255.f;
    return base * (k + (g - 0.5f) * 0.08f);
  });
}

void Snow(Tile& t, const Rgb& base) {
  t.Each([&](int i, int j) {
    const float n = t.N(i, j, 3, 4);
    // Noise below 0.3 gives the darker shade, above 0.7 the full colour, with a smooth passage
    // between.
    Rgb c = Mix(base * 0.86f, base, Smooth(0.3f, 0.7f, n));
    c = Mix(c, Rgb{200, 215, 240}, (1 - n) * 0.35f);  // blue shadows in the hollows
    // Ten zero bits of the hash pick about one pixel in 1024 as a sparkle, some four on a 64 by 64
    // tile.
    if ((Hash(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), t.seed) & 1023) == 0) c = {255, 255, 255};
    return c;
  });
}

// Fields: parallel rows, one direction per tile, a track round the parcel.
void Furrows(Tile& t, const Rgb& base, const Rgb& row_colour, float rows_per_tile, float row_share,
             bool vertical, const Rgb& border) {
  // `vertical` measures across x, which makes the rows run along y. rows_per_tile should be a
  // whole number, or the pattern breaks at the tile's border.
  t.Each([&](int i, int j) {
    const float along = vertical ? static_cast<float>(i) / t.w : static_cast<float>(j) / t.h;
    // The position within one row, from 0 to 1. With 14 rows on 64 pixels a row is about 4.6
    // pixels wide, and a share of 0.45 colours about two of them.
    const float phase = std::fmod(along * rows_per_tile, 1.f);
    const float n = t.N(i, j, 4, 3) - 0.5f;
    Rgb c = phase < row_share ? row_colour : base;
    c = c * (1 + n * 0.25f);
    return c;
  });
  // The parcel's edge: a narrow grassy margin on two sides continues to the next tile.
  const int m = std::max(1, t.w / 40);
  // Only the x = 0 and y = 0 sides get a margin; the neighbours' margins close the other two.
  // Painting all four would double the line between tiles.
  for (int j = 0; j < t.h; ++j)
    for (int k = 0; k < m; ++k) t.Mixin(k, j, border, 0.8f);
  for (int i = 0; i < t.w; ++i)
    for (int k = 0; k < m; ++k) t.Mixin(i, k, border, 0.8f);
}

void Crowns(Tile& t, const Rgb& ground, const Rgb& leaf, int grid, float radius, bool jitter) {
  Mottle(t, ground, 0.3f, 0.1f);
  // Taken from the width and used for both axes, so the grid fills the tile when it is square.
  const float step = static_cast<float>(t.w) / grid;
  for (int gy = 0; gy < grid; ++gy)
    for (int gx = 0; gx < grid; ++gx) {
      float x = (gx + 0.5f) * step, y = (gy + 0.5f) * step;
      if (jitter) {
        // At most 0.3 of a cell, so a centre stays inside its own cell, at least 0.2 from the
        // cell's edge. Larger crowns can still cross the tile's border, where Dot wraps them.
        x += t.rnd.Range(-0.3f, 0.3f) * step;
        y += t.rnd.Range(-0.3f, 0.3f) * step;
      }
      const float r = radius * step * t.rnd.Range(0.8f, 1.15f);
      t.Dot(x + r * 0.35f, y + r * 0.35f, r, ground * 0.5f, 0.7f);
      t.Dot(x, y, r, leaf * t.rnd.Range(0.85f, 1.1f));
      t.Dot(x - r * 0.3f, y - r * 0.3f, r * 0.5f, leaf * 1.25f, 0.7f);
    }
}

void Canopy(Tile& t, const Rgb& base) {
  Mottle(t, base * 0.8f, 0.3f, 0.1f);
  // One crown per 90 pixels, 45 on a 64 by 64 tile. The darker mottled ground shows through
  // between them as shade.
  const int count = t.w * t.h / 90;
  for (int k = 0; k < count; ++k) {
    const float x = t.rnd.Range(0, t.w), y = t.rnd.Range(0, t.h);
    const float r = t.rnd.Range(2.5f, 5.0f) * t.S();
    t.Dot(x + r * 0.4f, y + r * 0.4f, r, base * 0.45f, 0.6f);
    t.Dot(x, y, r, base * t.rnd.Range(0.95f, 1.3f), 0.9f);
    t.Dot(x - r * 0.35f, y - r * 0.35f, r * 0.45f, base * 1.45f, 0.5f);
  }
}

// Water: ripples, and the same colour at every border so neighbours blend.
const Rgb kWaterEdge{62, 104, 140};
void Water(Tile& t, const Rgb& base) {
  t.Each([&](int i, int j) {
    const float n = t.N(i, j, 4, 3);
    const float wave = std::sin((static_cast<float>(j) / t.h * 12 + n * 3) * 6.2831853f);
    Rgb c = base * (1 + (n - 0.5f) * 0.2f);
    // Only the crests of the waves are lightened. The share rises from 0 at 0.85 to at most 0.375
    // at the peak.
    if (wave > 0.85f) c = Mix(c, Rgb{170, 200, 225}, (wave - 0.85f) * 2.5f);
    // Distance to the nearest border as a part of 22 percent of the width, about 14 pixels on a
    // 64-pixel tile. The outermost pixel gets 0.5 / 14, or 0.036, so it is almost purely
    // kWaterEdge; beyond 14 pixels the tile's own colour is reached.
    const float edge = std::min({i + 0.5f, j + 0.5f, t.w - i - 0.5f, t.h - j - 0.5f}) / (t.w * 0.22f);
    return Mix(kWaterEdge, c, Smooth(0, 1, edge));
  });
}

void Paving(Tile& t, const Rgb& base, int blocks, const Rgb& joint, bool offset) {
  Mottle(t, base, 0.15f, 0.1f);
  // Whole-pixel blocks: 64 pixels in 8 blocks gives 8 each. A tile with fewer pixels than blocks
  // would give 0, hence the max(1, ...) in the divisions below.
  const int bw = t.w / blocks, bh = t.h / blocks;
  for (int j = 0; j < t.h; ++j)
    for (int i = 0; i < t.w; ++i) {
      const int row = j / std::max(1, bh);
      // Odd rows move by half a block, as in brickwork.
      const int shift = offset && (row & 1) ? bw / 2 : 0;
      if ((i + shift) % std::max(1, bw) == 0 || j % std::max(1, bh) == 0) t.Mixin(i, j, joint, 0.7f);
    }
  // A few blocks a shade off.
  for (int k = 0; k < blocks * blocks / 4; ++k) {
    // blocks * blocks / 4 rounds down: 16 picks for 8 blocks, 1 for 2 and none for 1. The same
    // block may be picked twice.
    const int bx = t.rnd.Int(0, blocks - 1) * bw, by = t.rnd.Int(0, blocks - 1) * bh;
    for (int j = 1; j < bh; ++j)
      for (int i = 1; i < bw; ++i) t.Mixin(bx + i, by + j, base * t.rnd.Range(0.85f, 1.1f), 0.3f);
  }
}

void Asphalt(Tile& t, const Rgb& base) {
  t.Each([&](int i, int j) {
    const float g = static_cast<float>(Hash(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), t.seed) & 255) / 255.f;
    return base * (1 + (t.N(i, j, 4, 3) - 0.5f) * 0.15f + (g - 0.5f) * 0.12f);
  });
}

void Grid(Tile& t, const Rgb& floor, const Rgb& line, int cells, float width) {
  t.Each([&](int i, int j) {
    const float fx = std::fmod((i + 0.5f) / t.w * cells, 1.f), fy = std::fmod((j + 0.5f) / t.h * cells, 1.f);
    // Distance in pixels to the nearest cell border. The line fades into the floor over `width`
    // pixels on each side, so a line on the tile's border is painted half by this tile and half by
    // its neighbour.
    const float d = std::min({fx, 1 - fx, fy, 1 - fy}) * t.w / cells;
    return Mix(line, floor, Smooth(0, width, d));
  });
}

// ---- roads and bridges ----

// The band of a road leaving the tile through its exits: the distance from each
// pixel to the road's centre line, and the position along it (for dashes).
struct RoadShape {
  // Bits name the edges the road leaves through: 1 is y = 0, 2 is x = w, 4 is y = h, 8 is x = 0.
  int links;
  float w, h;
  // Returns the distance to the centre line and the arc length along it.
  std::pair<float, float> Measure(float x, float y) const {
    const float cx = w / 2, cy = h / 2;
    const int n = __builtin_popcount(static_cast<unsigned>(links));
    float best = 1e9f, along = 0;
    auto arm = [&](float ex, float ey) {
      // Segment from the centre to the edge midpoint.
      const float dx = ex - cx, dy = ey - cy, len2 = dx * dx + dy * dy;
      // The pixel's projection on the arm, 0 at the centre and 1 at the edge. Clamping makes
      // pixels behind the centre measure to the centre itself, which rounds the joint where arms
      // meet.
      float t = ((x - cx) * dx + (y - cy) * dy) / len2;
      t = Clamp01(t);
      const float d = std::hypot(x - cx - t * dx, y - cy - t * dy);
      // The nearest arm wins, so junctions are the union of their arms; on a tie the arm tried
      // first keeps its `along`.
      if (d < best) {
        best = d;
        along = t * std::sqrt(len2);
      }
    };
    // Of the two-exit masks, 5 (1 + 4) and 10 (2 + 8) are straight and fall through to the arms.
    // The others, 3, 6, 9 and 12, are bends.
    if (n == 2 && links != 5 && links != 10) {
      // A bend: a quarter circle about the corner between the two exits.
      const float kx = (links & 2) ? w : 0, ky = (links & 1) ? 0 : h;
      const float r = std::hypot(x - kx, y - ky);
      const float a = std::atan2(std::fabs(y - ky), std::fabs(x - kx));
      // Angle times radius gives the arc length, from 0 at one exit to about 0.785 w at the other.
      return {std::fabs(r - w / 2), a * w / 2};
    }
    if (links & 1) arm(cx, 0);
    if (links & 2) arm(w, cy);
    if (links & 4) arm(cx, h);
    if (links & 8) arm(0, cy);
    if (n == 1) {  // a dead end is drawn straight through
      // Adds the arm opposite the single exit, so links = 1 measures the same as links = 5.
      if (links & 5) arm(cx, (links & 1) ? h : 0);
      else arm((links & 2) ? 0 : w, cy);
    }
    // With no links this would be 1e9, far from a road; PaintRole calls Road only when links is
    // not zero.
    return {best, along};
  }
};

void Road(Tile& t, const std::string& family, int links, const Rgb& verge) {
  const bool bridge = family == "bridge";
  const bool gravel = family == "gravel_road";
  if (bridge) {
    Water(t, Rgb{56, 96, 140});
  } else {
    Grass(t, verge);
  }
  const RoadShape shape{links, static_cast<float>(t.w), static_cast<float>(t.h)};
  // Half the road's width: about 12 pixels on a 64-pixel tile, 10 for gravel. Road tiles must
  // share these proportions to meet at the borders.
  const float half = t.w * (gravel ? 0.16f : 0.19f);
  const Rgb surface = gravel ? Rgb{150, 134, 108} : bridge ? Rgb{128, 128, 124} : Rgb{72, 72, 74};
  const Rgb shoulder = gravel ? Rgb{128, 112, 88} : Rgb{120, 112, 96};
  for (int j = 0; j < t.h; ++j)
    for (int i = 0; i < t.w; ++i) {
      const auto [d, along] = shape.Measure(i + 0.5f, j + 0.5f);
      const float g = static_cast<float>(Hash(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), t.seed) & 255) / 255.f - 0.5f;
      if (bridge) {
        // Bands outward from the centre line, on 64 pixels: deck to 10.9, kerb to 12.2, railing to
        // 15.4, shadow to 17.9, then open water.
        if (d < half + t.w * 0.05f) {
          Rgb c = surface * (1 + g * 0.1f);
          if (d > half) c = Rgb{90, 90, 88};             // the railing
          else if (d > half - t.w * 0.02f) c = Rgb{200, 200, 196};  // kerb
          t.Put(i, j, c);
        } else if (d < half + t.w * 0.09f) {
          t.Mixin(i, j, Rgb{20, 40, 60}, 0.5f);  // the deck's shadow on the water
        }
        // Keeps bridges clear of the shoulder, edge lines and dashes below.
        continue;
      }
      if (d < half + t.w * 0.04f) {
        const float edge = Smooth(half - 1, half + t.w * 0.04f, d);
        Rgb c = Mix(surface, shoulder, edge) * (1 + g * 0.12f);
        if (gravel) {
          // Two wheel ruts.
          const float rut = std::fabs(d - half * 0.5f);
          if (rut < t.w * 0.02f) c = c * 0.85f;
        } else {
          // The extra half pixel keeps the line visible on small tiles, where 0.008 of the width
          // is less than a pixel.
          if (std::fabs(d - (half - t.w * 0.03f)) < t.w * 0.008f + 0.5f) c = {215, 215, 205};  // edge lines
          // A dash and its gap take an eighth of the width, so an arm of w / 2 holds exactly four.
          // On 64 pixels the dashes cover 0 to 4, 8 to 12 and so on from the centre, and a
          // straight road reaches the border in a gap on both sides.
          const float dash = std::fmod(along / (t.w * 0.125f), 1.f);
          if (d < t.w * 0.008f + 0.5f && dash < 0.5f) c = {225, 215, 140};  // centre dashes
        }
        t.Put(i, j, c);
      }
    }
}

// ---- one tile by role ----

void PaintRole(Tile& t, const tiles::Tile& role, const Rgb& verge) {
  // The first match wins, so the order of the tests matters. "field_flooded" must be met before
  // the test for names starting with "field", and "rocky_grass" before the one for "rock".
  const std::string_view r = role.role;
  const Rgb base{static_cast<float>(role.r), static_cast<float>(role.g), static_cast<float>(role.b)};
  if (role.links) {
    // Drops the last underscore and what follows, so "gravel_road_" plus a suffix gives
    // "gravel_road". A name without an underscore is kept whole.
    const std::string family(r.substr(0, r.rfind('_')));
    Road(t, family, role.links, verge);
    return;
  }
  if (r == "black") {
    t.Each([](int, int) { return Rgb{}; });
    return;
  }
  // The simulator's floor: a blue grid.
  if (r == "sim_floor") return Grid(t, base, Rgb{70, 120, 210}, 1, 1.5f);
  if (r == "sim_grid_line") return Grid(t, Rgb{40, 70, 150}, base, 2, 2.0f);
  if (r == "sim_zone") {
    Grid(t, Rgb{30, 90, 80}, base, 1, 1.5f);
    for (int j = 0; j < t.h; ++j)
      for (int i = 0; i < t.w; ++i)
        if ((i + j) % 8 < 2) t.Mixin(i, j, base * 1.3f, 0.5f);
    return;
  }
  if (r == "sim_target") {
    Grid(t, Rgb{40, 70, 150}, Rgb{70, 120, 210}, 1, 1.5f);
    // Largest disc first, or the smaller ones would be hidden. The radii are 0.42, 0.28 and 0.14
    // of the width, with the role's colour outside and in the centre.
    for (int k = 3; k >= 1; --k) t.Dot(t.w / 2.f, t.h / 2.f, t.w * 0.14f * k, k % 2 ? base : Rgb{240, 240, 230});
    return;
  }
  // Water and wet ground.
  if (r == "water" || r == "water_shallow" || r == "water_deep" || r == "pond" || r == "stream")
    return Water(t, base);
  if (r == "marsh" || r == "field_flooded" || r == "puddles") {
    Mottle(t, base, 0.3f, 0.1f);
    // Salt 9 sets the pools apart from the mottling, so they do not simply follow its patches.
    for (int j = 0; j < t.h; ++j)
      for (int i = 0; i < t.w; ++i)
        if (t.N(i, j, 3, 3, 9) > 0.58f) t.Mixin(i, j, Rgb{70, 100, 120}, 0.75f);
    return;
  }
  if (r == "reeds") {
    Grass(t, base);
    for (int k = 0; k < t.w * t.h / 30; ++k) {
      const float x = t.rnd.Range(0, t.w), y = t.rnd.Range(0, t.h);
      t.Stroke(x, y, x + t.rnd.Range(-1, 1), y - 3 * t.S(), 0.8f, Rgb{170, 160, 90}, 0.7f);
    }
    return;
  }
  if (Starts(r, "rice_paddy")) {
    const bool flooded = Has(r, "flooded");
    const Rgb water{110, 140, 150};
    // Flooded paddies show water between thin green rows; dry ones show mostly crop. The rows run
    // the same way on all paddy tiles, so they carry on from one to the next.
    Furrows(t, flooded ? water : base * 0.8f, flooded ? Rgb{110, 160, 90} : base, 10, flooded ? 0.25f : 0.6f,
            true, Rgb{120, 130, 80});
    return;
  }
  // Fields.
  if (Starts(r, "field") || r == "terraced_field") {
    // One bit of the seed picks the direction. It draws nothing from rnd and stays the same for a
    // given tile.
    const bool vertical = (Hash(t.seed) & 1) != 0;
    if (r == "field_ploughed") return Furrows(t, base, base * 0.72f, 14, 0.45f, vertical, Rgb{110, 120, 70});
    if (r == "field_stubble" || r == "field_hay")
      return Furrows(t, base, base * 0.86f, 18, 0.3f, vertical, Rgb{120, 130, 70});
    // Few wide steps with a thin dark lip: on 64 pixels each is 12.8 high with a lip of about 1.5.
    // The direction is fixed so that terraces run on through neighbouring tiles.
    if (r == "terraced_field") return Furrows(t, base, base * 0.7f, 5, 0.12f, false, Rgb{100, 110, 70});
    if (r == "field_rapeseed") return Furrows(t, base, Rgb{170, 170, 60}, 12, 0.25f, vertical, Rgb{100, 130, 60});
    if (r == "field_soba") return Furrows(t, base, Rgb{160, 170, 130}, 12, 0.3f, vertical, Rgb{100, 130, 60});
    return Furrows(t, base, base * 0.8f, 12, 0.35f, vertical, Rgb{100, 120, 60});
  }
  if (r == "vineyard" || r == "tea_plantation") {
    // The role's colour is the plants in the rows; the soil between them is fixed.
    Furrows(t, Rgb{130, 110, 80}, base, 8, 0.55f, (Hash(t.seed) & 1) != 0, Rgb{100, 110, 60});
    return;
  }
  if (r == "orchard") return Crowns(t, Rgb{110, 130, 70}, base, 4, 0.32f, false);
  if (r == "cedar_plantation") return Crowns(t, Rgb{50, 60, 40}, base, 5, 0.42f, false);
  if (Starts(r, "forest") || r == "bamboo_grove") return Canopy(t, base);
  if (r == "shrubs" || r == "hedge_row" || r == "scrub") {
    Grass(t, r == "scrub" ? Rgb{160, 140, 96} : Rgb{90, 120, 60});
    Crowns(t, r == "scrub" ? Rgb{160, 140, 96} : Rgb{90, 120, 60}, base, r == "hedge_row" ? 6 : 4, 0.3f, true);
    return;
  }
  if (r == "clearcut") {
    Mottle(t, base, 0.35f, 0.15f);
    Stones(t, t.w / 8, 0.8f, 1.6f, Rgb{120, 90, 60}, 0.2f);  // stumps
    return;
  }
  if (r == "garden" || r == "park" || r == "residential_ground" || r == "cemetery" ||
      r == "greenhouse_yard" || r == "farmyard") {
    Grass(t, r == "farmyard" ? Rgb{130, 130, 80} : Rgb{100, 140, 72});
    // Graves are set out on a regular grid below instead of as random patches.
    const int n = r == "cemetery" ? 0 : 5;
    for (int k = 0; k < n; ++k) {
      const int x = t.rnd.Int(0, t.w - 8), y = t.rnd.Int(0, t.h - 8);
      const int bw = t.rnd.Int(t.w / 8, t.w / 4), bh = t.rnd.Int(t.h / 8, t.h / 4);
      const Rgb patch = r == "greenhouse_yard" ? Rgb{220, 226, 222}
                        : r == "farmyard"      ? Rgb{150, 126, 96}
                        : r == "residential_ground" ? Rgb{160, 150, 136}
                                                    : Rgb{110, 90, 60};
      // A patch may start 8 pixels from the far border and be wider than that: on 64 pixels, x =
      // 56 plus 16 reaches 72. The clip cuts it at the tile.
      t.c.Clip(t.x0, t.y0, t.w, t.h);
      t.c.Rect(t.x0 + x, t.y0 + y, bw, bh, patch);
      t.c.Frame(t.x0 + x, t.y0 + y, bw, bh, patch * 0.7f);
      t.c.NoClip();
    }
    if (r == "cemetery") {
      // The odd eighths give 8, 24, 40 and 56 on a 64-pixel tile, so the spacing of 16 carries on
      // across the border.
      for (int gy = 1; gy < 8; gy += 2)
        for (int gx = 1; gx < 8; gx += 2) {
          t.c.Rect(t.x0 + gx * t.w / 8, t.y0 + gy * t.h / 8, std::max(2, t.w / 20), std::max(2, t.h / 14),
                   Rgb{170, 170, 165});
        }
    }
    return;
  }
  if (r == "sports_field") {
    // Passing the base colour as the border hides the parcel margin; the half share makes broad
    // mown stripes.
    Furrows(t, base, base * 1.08f, 6, 0.5f, true, base);
    t.c.Frame(t.x0 + t.w / 10, t.y0 + t.h / 10, t.w * 8 / 10, t.h * 8 / 10, Rgb{235, 235, 230}, std::max(1, t.w / 64));
    return;
  }
  // Grassland.
  if (Has(r, "grass") || Has(r, "meadow") || r == "pasture" || r == "heath" || r == "moss" ||
      r == "clearing" || r == "spare" || r == "steppe") {
    const float dry = r == "dry_grass" ? 0.5f : r == "steppe" ? 0.35f : 0.05f;
    Grass(t, base, dry);
    if (r == "meadow_flowers")
      for (int k = 0; k < t.w * t.h / 60; ++k) {
        const Rgb cols[] = {{230, 220, 90}, {240, 240, 240}, {200, 120, 190}};
        t.Dot(t.rnd.Range(0, t.w), t.rnd.Range(0, t.h), 0.7f * t.S(), cols[t.rnd.Int(0, 2)]);
      }
    if (r == "rocky_grass") Stones(t, t.w / 4, 1.0f, 2.6f, Rgb{140, 138, 130});
    if (r == "steppe")
      for (int k = 0; k < t.w * t.h / 400; ++k)
        t.Dot(t.rnd.Range(0, t.w), t.rnd.Range(0, t.h), t.rnd.Range(1.5f, 3.5f) * t.S(), Rgb{120, 130, 100}, 0.8f);
    return;
  }
  // Snow and ice.
  if (r == "snow") return Snow(t, base);
  if (r == "snow_patchy" || r == "snow_rock") {
    if (r == "snow_rock") Rock(t, Rgb{120, 118, 116}, 0.6f);
    else Grass(t, Rgb{110, 120, 90}, 0.3f);
    // Snow covers the ground where the noise passes 0.5 and fades out down to 0.42, leaving
    // patches with soft rims.
    for (int j = 0; j < t.h; ++j)
      for (int i = 0; i < t.w; ++i) {
        const float n = t.N(i, j, 3, 4, 31);
        t.Mixin(i, j, Rgb{236, 240, 246}, Smooth(0.42f, 0.5f, n));
      }
    return;
  }
  if (r == "ice") {
    t.Each([&](int i, int j) { return base * (1 + (t.N(i, j, 2, 3) - 0.5f) * 0.12f); });
    for (int k = 0; k < 6; ++k) {
      const float x = t.rnd.Range(0, t.w), y = t.rnd.Range(0, t.h);
      t.Stroke(x, y, x + t.rnd.Range(-20, 20) * t.S(), y + t.rnd.Range(-20, 20) * t.S(), 0.8f, Rgb{240, 250, 255}, 0.8f);
    }
    return;
  }
  if (r == "snow_track") {
    Snow(t, Rgb{236, 238, 244});
    for (int j = 0; j < t.h; ++j)
      for (int i = 0; i < t.w; ++i) {
        // Distance from the middle row as a share of the height, so the track runs along x and
        // meets its neighbours at the same height.
        const float d = std::fabs(j + 0.5f - t.h / 2.f) / t.h;
        if (d < 0.34f) t.Mixin(i, j, base, 0.8f);
        // Ruts lie 0.05 and 0.2 of the height from the middle. As d has no sign, each appears on
        // both sides, giving four in all.
        const float rut = std::min(std::fabs(d - 0.2f), std::fabs(d - 0.05f));
        if (d < 0.34f && rut < 0.035f) t.Mixin(i, j, base * 0.8f, 0.7f);
      }
    return;
  }
  // Rock.
  if (Starts(r, "rock") || r == "cliff") return Rock(t, base, r == "cliff" ? 0.9f : 0.5f);
  if (r == "boulders" || Starts(r, "scree") || r == "quarry" || r == "spoil_heap") {
    Rock(t, base * 0.95f, 0.3f);
    // Boulders are few and large, 6 with radii from 3 to 7 on a 64-pixel tile; the others get 34
    // small stones.
    Stones(t, r == "boulders" ? t.w / 10 : t.w * t.h / 120, r == "boulders" ? 3.f : 0.6f,
           r == "boulders" ? 7.f : 1.8f, base * 1.05f);
    return;
  }
  // Sand and gravel.
  if (Has(r, "sand") || r == "hardpan" || r == "dry_riverbed") return Sand(t, base, Has(r, "sand"));
  if (r == "gravel" || r == "riverside_gravel" || r == "riverbed_stones" || r == "shrine_gravel" ||
      r == "rail_yard") {
    Sand(t, base, false);
    Stones(t, t.w * t.h / 40, 0.4f, r == "riverbed_stones" ? 2.4f : 1.0f, base * 1.1f, 0.25f);
    if (r == "shrine_gravel")
      for (int j = 0; j < t.h; j += std::max(2, t.h / 16))
        for (int i = 0; i < t.w; ++i) t.Mixin(i, j, base * 0.85f, 0.5f);
    if (r == "rail_yard")
      for (int k = 1; k <= 3; ++k) {
        const float x = t.w * k / 4.f;
        // Sleepers go down before the rails, which have to lie on top of them. The rails span the
        // full height and so join the tiles above and below.
        for (int j = 0; j < t.h; j += std::max(2, t.h / 12)) t.Stroke(x - t.w * 0.07f, j, x + t.w * 0.07f, j, std::max(1.f, t.S()), Rgb{90, 70, 50});
        t.Stroke(x - t.w * 0.04f, 0, x - t.w * 0.04f, t.h, 1, Rgb{170, 170, 175});
        t.Stroke(x + t.w * 0.04f, 0, x + t.w * 0.04f, t.h, 1, Rgb{170, 170, 175});
      }
    return;
  }
  if (r == "river_bank" || r == "river_embankment" || r == "levee_grass") {
    Sand(t, base, false);
    if (r == "river_embankment")
      for (int j = 0; j < t.h; j += std::max(2, t.h / 8))
        for (int i = 0; i < t.w; ++i) t.Mixin(i, j, base * 0.75f, 0.6f);
    else
      for (int j = 0; j < t.h; ++j)
        for (int i = 0; i < t.w; ++i)
          if (t.N(i, j, 3, 3, 17) > 0.6f) t.Mixin(i, j, Rgb{110, 140, 80}, 0.6f);
    return;
  }
  // Bare ground.
  if (r == "shell_craters" || r == "churned_ground") {
    Mottle(t, base, 0.4f, 0.15f);
    const int n = r == "shell_craters" ? 4 : 10;
    for (int k = 0; k < n; ++k) {
      const float x = t.rnd.Range(0, t.w), y = t.rnd.Range(0, t.h);
      // The upper limit makes the difference: craters reach a radius of 9, churned ground stays
      // between 3 and 4.
      const float rad = t.rnd.Range(3.f, r == "shell_craters" ? 9.f : 4.f) * t.S();
      t.Dot(x, y, rad * 1.3f, base * 1.2f, 0.5f);  // thrown-up rim
      t.Dot(x, y, rad, base * 0.55f, 0.9f);
      t.Dot(x + rad * 0.25f, y + rad * 0.25f, rad * 0.6f, base * 0.4f, 0.7f);
    }
    return;
  }
  if (r == "eroded_slope" || r == "landslide_scar" || r == "badlands") {
    t.Each([&](int i, int j) {
      // Nine whole waves across the width let the left and right borders meet. The noise shifts
      // the wave and makes the gullies wander.
      const float gully = std::sin((static_cast<float>(i) / t.w * 9 + t.N(i, j, 3, 2) * 2.5f) * 6.2831853f);
      return base * (1 + gully * 0.12f + (t.N(i, j, 4, 3, 3) - 0.5f) * 0.25f);
    });
    return;
  }
  // Built ground.
  if (r == "asphalt" || r == "runway_centerline" || r == "runway_edge" || r == "parking") {
    Asphalt(t, base);
    const int lw = std::max(1, t.w / 32);
    // The stripe fills the middle half of the height, 16 to 48 on 64 pixels, so stacked tiles give
    // dashes and gaps of equal length. The edge line below takes the full height and is unbroken.
    if (r == "runway_centerline")
      for (int j = 0; j < t.h / 2; ++j) t.c.Rect(t.x0 + t.w / 2 - lw, t.y0 + j + t.h / 4, 2 * lw, 1, Rgb{230, 230, 225});
    if (r == "runway_edge") t.c.Rect(t.x0 + t.w / 16, t.y0, 2 * lw, t.h, Rgb{230, 230, 225});
    if (r == "parking")
      for (int k = 0; k < 4; ++k) t.c.Rect(t.x0 + k * t.w / 4, t.y0, lw, t.h / 3, Rgb{220, 220, 215});
    return;
  }
  if (r == "road_surface" || r == "dirt_track") {
    // Joins in any direction: no edges and no markings.
    if (r == "dirt_track") return Sand(t, base, false);
    return Asphalt(t, base);
  }
  if (r == "concrete" || r == "concrete_slabs" || r == "helipad" || r == "industrial_ground" ||
      r == "warehouse_yard" || r == "base_ground") {
    const int blocks = r == "concrete_slabs" ? 4 : r == "base_ground" ? 1 : 2;
    Paving(t, base, blocks, base * 0.7f, false);
    if (r == "industrial_ground" || r == "base_ground")
      for (int k = 0; k < 4; ++k) t.Dot(t.rnd.Range(0, t.w), t.rnd.Range(0, t.h), t.rnd.Range(3, 8) * t.S(), base * 0.7f, 0.4f);
    if (r == "base_ground")
      for (int i = 0; i < t.w; ++i) {
        // Full-width lines at fixed eighths, so they continue through neighbouring tiles.
        t.Mixin(i, t.h * 3 / 8, base * 0.75f, 0.6f);
        t.Mixin(i, t.h * 5 / 8, base * 0.75f, 0.6f);
      }
    if (r == "helipad") {
      const float cx = t.w / 2.f, cy = t.h / 2.f;
      t.c.Ring(t.x0 + cx, t.y0 + cy, t.w * 0.38f, t.w * 0.04f, Rgb{235, 235, 225});
      // Half the letter's width; its half height is 1.3 times that. The corners lie about 0.23 of
      // the width from the centre, well inside the ring at 0.38.
      const float s = t.w * 0.14f, lw = t.w * 0.045f;
      t.c.Line(t.x0 + cx - s, t.y0 + cy - s * 1.3f, t.x0 + cx - s, t.y0 + cy + s * 1.3f, lw, Rgb{235, 235, 225});
      t.c.Line(t.x0 + cx + s, t.y0 + cy - s * 1.3f, t.x0 + cx + s, t.y0 + cy + s * 1.3f, lw, Rgb{235, 235, 225});
      t.c.Line(t.x0 + cx - s, t.y0 + cy, t.x0 + cx + s, t.y0 + cy, lw, Rgb{235, 235, 225});
    }
    return;
  }
  if (Has(r, "town") || r == "plaza" || r == "schoolyard" || r == "construction_site") {
    Paving(t, base, r == "plaza" ? 8 : 6, base * 0.78f, true);
    if (r == "construction_site") Stones(t, t.w / 6, 1.5f, 3.5f, Rgb{150, 120, 90});
    return;
  }
  // Soil, mud, anything else: mottled earth with pebbles.
  Mottle(t, base, 0.35f, 0.14f);
  Stones(t, t.w * t.h / 300, 0.4f, 1.0f, base * 1.2f, 0.2f);
}

// The ripples of rain on the ground: three frames of rings on black.
void RainRipples(Canvas& c, const Job& job) {
  const int frames = 3, tw = job.w / frames;
  for (int f = 0; f < frames; ++f) {
    // Each frame has its own seed, so its rings lie in other places.
    Random rnd(HashText(job.key) + static_cast<std::uint32_t>(f));
    for (int k = 0; k < 40; ++k) {
      const float x = rnd.Range(8, tw - 8), y = rnd.Range(8, job.h - 8);
      // Age sets both size and strength: a ring grows from radius 2 to 12 while its opacity falls
      // from 0.8 to 0.
      const float age = std::fmod(rnd.Unit() + f / 3.f, 1.f);
      const float r = 2 + age * 10;
      // Centres keep 8 pixels from the border but rings reach 12, so without the clip they would
      // run into the next frame.
      c.Clip(f * tw, 0, tw, job.h);
      c.Ring(f * tw + x, y, r, 1.2f, Rgb{150, 160, 170}, 0.8f * (1 - age));
      c.NoClip();
    }
  }
}

}  // namespace

// The first tile with this role wins, in the order of the sheets; an unknown role gets a fixed
// green.
Rgb RoleColour(const std::string& role) {
  for (const tiles::Sheet& s : tiles::kSheets)
    for (int i = 0; i < s.count; ++i)
      if (role == s.tiles[i].role) return {static_cast<float>(s.tiles[i].r), static_cast<float>(s.tiles[i].g), static_cast<float>(s.tiles[i].b)};
  return {92, 138, 62};
}

// Returns true once the job's picture is painted, and false with the canvas untouched when no
// sheet has that name. Sheet names are lowered before comparing but the job's name is not, so it
// has to arrive in lower case.
bool PaintGround(const Job& job, Canvas& c) {
  const std::string base = job.Base();
  if (base == "rain_ground.bmp") {
    RainRipples(c, job);
    return true;
  }
  for (const tiles::Sheet& s : tiles::kSheets) {
    const std::string pic = s.picture;
    std::vector<std::string> names;
    if (pic.find(" + ") != std::string::npos) {
      // One entry may name two pictures, as "A + B"; 3 is the length of the separator. A then
      // takes the entry's first tile and B its second.
      names = {pic.substr(0, pic.find(" + ")), pic.substr(pic.find(" + ") + 3)};
    } else {
      names = {pic};
    }
    for (size_t n = 0; n < names.size(); ++n) {
      std::string lower = names[n];
      // The cast matters because tolower is undefined for negative char values.
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (lower != base) continue;
      // The verge beside roads: the sheet's grass, or its first tile.
      Rgb verge{s.tiles[0].r * 1.f, s.tiles[0].g * 1.f, s.tiles[0].b * 1.f};
      // There is no break, so if several tiles are called "grass" the last one sets the verge.
      for (int i = 0; i < s.count; ++i)
        if (std::string_view(s.tiles[i].role) == "grass")
          verge = {s.tiles[i].r * 1.f, s.tiles[i].g * 1.f, s.tiles[i].b * 1.f};
      if (names.size() > 1 || (s.columns == 1 && s.rows == 1)) {
        // One role painted over the whole picture.
        Tile t(c, 0, 0, job.w, job.h, HashText(job.key));
        PaintRole(t, s.tiles[names.size() > 1 ? n : 0], verge);
        return true;
      }
      // Stops at the end of the grid or of the role list, whichever comes first; cells without a
      // role keep what the canvas held.
      for (int i = 0; i < s.columns * s.rows && i < s.count; ++i) {
        // Tiles are numbered row by row: with 4 columns, tile 6 is in column 2 of row 1.
        const int tx = (i % s.columns) * s.tileWidth, ty = (i / s.columns) * s.tileHeight;
        // A tile that does not fit the picture completely is left out rather than cut.
        if (tx + s.tileWidth > job.w || ty + s.tileHeight > job.h) continue;
        // Mixing in the index makes two tiles of the same role differ, while the same key and
        // index give the same seed each run.
        Tile t(c, tx, ty, s.tileWidth, s.tileHeight, HashText(job.key) ^ Hash(static_cast<std::uint32_t>(i), 99));
        PaintRole(t, s.tiles[i], verge);
      }
      return true;
    }
  }
  return false;
}

}  // namespace pg
