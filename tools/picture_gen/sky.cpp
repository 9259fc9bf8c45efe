// Skies and the large pictures round them: the tiled sky, the far and near
// backdrops around the horizon, the world map of the mission-select globe and
// its backdrop sphere, and the briefing's map of the mission area.
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "Control/Scene/cub_select_mission.h"
#include "Object/cub_geometry.h"
#include "Object/cub_types.h"
#include "tools/picture_gen/painters.h"
#include "tools/picture_gen/text.h"

namespace pg {
namespace {

constexpr float kPi = 3.14159265f;

// A height profile that repeats over `period` pixels when wrapping.
float Ridge(float x, float scale, std::uint32_t seed, int period, float roughness) {
  const int cells = std::max(1, static_cast<int>(std::lround(period / scale)));
  const float u = x / period * cells;
  float h = Fbm(u, 0.37f, seed, 5, cells);
  h += (Noise(u * 8, 0.61f, seed + 5, cells * 8) - 0.5f) * 0.08f * roughness;
  return h;
}

}  // namespace

void PaintLandscape(Canvas& c, const Landscape& l, std::uint32_t seed, bool wrap, bool sky) {
  const int W = c.W(), H = c.H();
  const int horizon = static_cast<int>(H * l.horizon);
  if (sky) {
    for (int y = 0; y < horizon; ++y) {
      const float t = static_cast<float>(y) / std::max(1, horizon - 1);
      const Rgb col = Mix(Mix(l.skyTop, l.skyHorizon, std::pow(t, 1.6f)), l.haze, Smooth(0.8f, 1, t) * 0.6f);
      c.Rect(0, y, W, 1, col);
    }
    if (l.night) {
      Random rnd(seed);
      for (int k = 0; k < W * horizon / 900; ++k)
        c.Set(rnd.Int(0, W - 1), rnd.Int(0, std::max(0, horizon - 20)), Grey(rnd.Range(120, 230)));
    }
    // Ground below the horizon: fields fading into the haze.
    for (int y = horizon; y < H; ++y) {
      const float t = static_cast<float>(y - horizon) / std::max(1, H - horizon);
      c.Rect(0, y, W, 1, Mix(l.haze, l.hillNear * 0.8f, Smooth(0, 0.5f, t)));
    }
  }
  // Ranges, far to near.
  const int period = wrap ? W : W * 2;
  for (int r = 0; r < l.ranges; ++r) {
    const float depth = l.ranges > 1 ? static_cast<float>(r) / (l.ranges - 1) : 1;  // 0 far, 1 near
    const Rgb col = Mix(l.hillFar, l.hillNear, depth);
    const float height = H * (0.16f + 0.18f * (1 - depth)) * l.roughness;
    const float base = horizon + H * 0.02f * depth;
    const std::uint32_t s = seed + static_cast<std::uint32_t>(r) * 101u;
    for (int x = 0; x < W; ++x) {
      float h = Ridge(static_cast<float>(x), W / (3.f + r * 2), s, period, l.roughness);
      if (l.desert) h = h * 0.5f + 0.1f;
      float top = base - height * Smooth(0.25f, 0.85f, h) - H * 0.02f;
      // Woods on the nearer ranges: a ragged crest of tree tops.
      if (!l.desert && !l.snow && depth > 0.4f)
        top -= (Noise(x / 2.5f, 3.3f + r, s + 9, period) * 0.6f + 0.2f) * H * 0.012f;
      const int y0 = std::max(0, static_cast<int>(top));
      // The slope over a wide step, so that only whole hillsides light up.
      const float slope = (Ridge(x + 24.f, W / (3.f + r * 2), s, period, 0) - Ridge(x - 24.f, W / (3.f + r * 2), s, period, 0)) / 8;
      for (int y = y0; y < H; ++y) {
        const float below = (y - top) / std::max(1.f, H - top);
        Rgb px = col * (1.0f - 0.25f * Smooth(0, 0.6f, below));
        // Snow above a ragged snow line; the peaks only.
        const float snowline = base - height * (0.5f + 0.25f * Noise(x / 40.f, 7.1f, s + 3, period / 40));
        if (l.snow && y < snowline) px = Mix(px, Rgb{235, 238, 245} * (slope > 0 ? 1.f : 0.88f), 0.9f - depth * 0.3f);
        // Sunlit slopes: the rising side of each hill a shade brighter near its crest.
        if (slope > 0 && y < top + height * 0.6f) px = px * (1 + std::min(0.1f, slope * 25) * (1 - (y - top) / (height * 0.6f)));
        c.Set(x, y, px);
      }
    }
    if (l.city && r == l.ranges - 1) {
      Random rnd(s);
      for (int x = 0; x < W;) {
        const int bw = rnd.Int(8, 26), bh = rnd.Int(8, static_cast<int>(H * 0.12f));
        const Rgb bc = Mix(col, Rgb{150, 150, 150}, 0.4f) * rnd.Range(0.8f, 1.1f);
        c.Rect(x, horizon - bh, bw, bh + 4, bc);
        if (l.night)
          for (int k = 0; k < bw * bh / 20; ++k) c.Set(x + rnd.Int(1, bw - 2), horizon - bh + rnd.Int(1, bh - 1), Rgb{250, 220, 120});
        x += bw + rnd.Int(0, 30);
      }
    }
  }
}

namespace {

// The looks of the backdrops, chosen by picture number.
Landscape Look(int n) {
  Landscape l;
  l.skyTop = {70, 120, 190};
  l.skyHorizon = {170, 200, 225};
  l.haze = {190, 205, 215};
  l.hillFar = {130, 150, 170};
  l.hillNear = {58, 84, 50};
  switch (n % 15) {
    case 1: l.hillNear = {70, 100, 56}; l.ranges = 4; break;
    case 2:  // overcast
      l.skyTop = {120, 128, 136}; l.skyHorizon = {170, 174, 178}; l.haze = {176, 178, 180};
      l.hillFar = {130, 136, 140}; l.hillNear = {64, 76, 60}; break;
    case 3:  // night
      l.skyTop = {6, 10, 26}; l.skyHorizon = {24, 34, 60}; l.haze = {30, 40, 60}; l.hillFar = {22, 28, 40};
      l.hillNear = {10, 14, 18}; l.night = true; break;
    case 4:  // dusk
      l.skyTop = {60, 60, 110}; l.skyHorizon = {240, 150, 90}; l.haze = {250, 180, 120};
      l.hillFar = {120, 90, 110}; l.hillNear = {46, 40, 44}; break;
    case 5:  // dawn
      l.skyTop = {90, 120, 170}; l.skyHorizon = {240, 200, 170}; l.haze = {230, 210, 190};
      l.hillFar = {140, 140, 160}; l.hillNear = {60, 74, 56}; break;
    case 6: case 10:  // desert
      l.skyTop = {90, 140, 200}; l.skyHorizon = {220, 210, 190}; l.haze = {226, 214, 190};
      l.hillFar = {200, 176, 140}; l.hillNear = {170, 140, 100}; l.desert = true; l.city = n % 15 == 10; break;
    case 7: case 13:  // snow mountains
      l.skyTop = {80, 120, 180}; l.skyHorizon = {200, 215, 230}; l.haze = {210, 220, 230};
      l.hillFar = {150, 160, 180}; l.hillNear = {80, 90, 100}; l.snow = true; l.roughness = 1.3f; break;
    case 8:  // storm at night
      l.skyTop = {20, 22, 30}; l.skyHorizon = {60, 62, 70}; l.haze = {66, 68, 74};
      l.hillFar = {40, 44, 50}; l.hillNear = {20, 24, 22}; l.night = false; break;
    case 9:  // rain
      l.skyTop = {90, 96, 104}; l.skyHorizon = {140, 146, 150}; l.haze = {150, 154, 156};
      l.hillFar = {110, 118, 122}; l.hillNear = {50, 62, 52}; l.city = true; break;
    case 11:  // green hills in haze
      l.skyTop = {100, 150, 200}; l.skyHorizon = {200, 215, 220}; l.haze = {210, 220, 215};
      l.hillFar = {120, 150, 140}; l.hillNear = {40, 70, 44}; l.ranges = 4; l.roughness = 1.2f; break;
    case 12:  // sunset
      l.skyTop = {40, 50, 100}; l.skyHorizon = {250, 120, 60}; l.haze = {250, 150, 80};
      l.hillFar = {110, 70, 80}; l.hillNear = {36, 28, 34}; break;
    case 14:  // the simulator
      l.skyTop = {4, 8, 24}; l.skyHorizon = {20, 40, 90}; l.haze = {30, 60, 120};
      l.hillFar = {20, 40, 90}; l.hillNear = {10, 20, 50}; l.ranges = 1; l.night = true; break;
    default: break;
  }
  return l;
}

void SimGrid(Canvas& c, int horizon) {
  for (int x = 0; x < c.W(); x += 40) c.Rect(x, 0, 1, c.H(), Rgb{60, 110, 200}, 0.5f);
  for (int y = horizon; y < c.H(); y += std::max(2, (y - horizon) / 3 + 2)) c.Rect(0, y, c.W(), 1, Rgb{60, 110, 200}, 0.6f);
}

// ---- the globe ----

// The map's rows follow the globe's latitude rings: 16 rows, the first and
// last from the poles to +-79 and 75 degrees, the others 11 degrees each.
float LatitudeOfRow(float row) {  // row in tile rows, 0..16; degrees, negative north
  if (row < 1) return -90 + 11 * row;
  if (row > 15) return 75 + 15 * (row - 15);
  return -79 + 11 * (row - 1);
}
float RowOfLatitude(float lat) {
  if (lat < -79) return (lat + 90) / 11;
  if (lat > 75) return 15 + (lat - 75) / 15;
  return 1 + (lat + 79) / 11;
}

void MissionSpot(int mission, float& lon, float& lat);

// Where the missions are: every area lies on land.
const std::vector<std::pair<float, float>>& Spots() {
  static const std::vector<std::pair<float, float>> spots = [] {
    std::vector<std::pair<float, float>> v;
    for (int m = 1; m <= 11; ++m) {
      float lon, lat;
      MissionSpot(m, lon, lat);
      v.push_back({lon, lat});
    }
    return v;
  }();
  return spots;
}

float Land(float lon, float lat, std::uint32_t seed) {
  // lon 0..360 wraps; continents from broad noise, more of them at middle latitudes.
  const float u = lon / 360.f * 6, v = (lat + 90) / 180.f * 3;
  float h = Fbm(u, v, seed, 6, 6);
  h += 0.12f * std::cos(lat / 90.f * kPi);
  for (const auto& [slon, slat] : Spots()) {
    float dl = std::fabs(lon - slon);
    dl = std::min(dl, 360 - dl);
    const float d2 = dl * dl + (lat - slat) * (lat - slat);
    h += 0.2f * std::exp(-d2 / (2 * 14.f * 14.f));
  }
  return h;
}

void WorldMap(Canvas& c, std::uint32_t seed, int mission) {
  const int W = c.W(), H = c.H();
  for (int y = 0; y < H; ++y) {
    const float lat = LatitudeOfRow(16.f * (y + 0.5f) / H);
    for (int x = 0; x < W; ++x) {
      const float lon = 360.f * (x + 0.5f) / W;
      const float h = Land(lon, lat, seed);
      Rgb col;
      if (h < 0.5f) {
        col = Mix(Rgb{8, 22, 48}, Rgb{20, 50, 86}, Smooth(0.36f, 0.5f, h));  // deep to shelf
      } else {
        const float dry = Fbm(lon / 40.f, lat / 40.f, seed + 3, 3, 9);
        col = Mix(Rgb{52, 86, 52}, Rgb{150, 136, 92}, Smooth(0.45f, 0.65f, dry + std::fabs(lat) / 300.f));
        col = col * (0.85f + 0.5f * (h - 0.5f));
        if (h < 0.505f) col = Mix(col, Rgb{120, 200, 210}, 0.7f);  // the coast, drawn bright
      }
      if (std::fabs(lat) > 70 + 6 * Noise(lon / 20.f, 1.5f, seed + 8, 18)) col = Mix(col, Rgb{220, 232, 240}, 0.9f);
      c.Set(x, y, col);
    }
  }
  // Latitude and longitude lines every 15 degrees.
  for (int k = 0; k < 24; ++k) c.Rect(k * W / 24, 0, 1, H, Rgb{80, 170, 200}, 0.35f);
  for (int lat = -75; lat <= 75; lat += 15) c.Rect(0, static_cast<int>(RowOfLatitude(static_cast<float>(lat)) / 16 * H), W, 1, Rgb{80, 170, 200}, 0.35f);
  (void)mission;
}

// Where a point of the globe's surface shows on the mission select's screen
// while the globe stands at the given angles: the scene's camera at
// (0, 0, -5000) rolled by -23.4 degrees, the globe at (1200, 0, 0) at scale
// 25, and the game's perspective (300 / (depth + 600), times 1.95).
struct OnScreen {
  float x, y;
  bool facing;  // on the half of the globe that faces the camera
};

OnScreen GlobeOnScreen(const CubGlobeAngles& a, float lon, float lat) {
  const float b = (lon - 90.f) * kPi / 180, al = lat * kPi / 180;
  const float R = 100 * std::cos(al);
  CubPose p;
  p.x = static_cast<std::int32_t>(R * std::cos(b) * 25);
  p.y = static_cast<std::int32_t>(100 * std::sin(al) * 25);
  p.z = static_cast<std::int32_t>(R * std::sin(b) * 25);
  TurnRollPitchHeading(&p, CubToRadians(a.pitch), CubToRadians(a.heading), CubToRadians(a.roll));
  const float dx = p.x + 1200.f, dy = static_cast<float>(p.y), dz = p.z + 5000.f;
  const float roll = -CubToRadians(36000 - 2340);
  const float x = dx * std::cos(roll) - dy * std::sin(roll), y = dx * std::sin(roll) + dy * std::cos(roll);
  const float m = std::max(300.f, dz + 600);
  return {320 + x * 300 / m * 1.95f, 240 + y * 300 / m * 1.95f, p.x * dx + p.y * dy + p.z * dz < 0};
}

// The point of the globe that faces the camera at the mission's target angles.
void MissionSpot(int mission, float& lon, float& lat) {
  lon = 180;
  lat = 0;
  if (mission < 1 || mission > 11) return;
  const CubGlobeAngles& a = CubGlobeTargetAngles[mission];
  // The camera at (0, 0, -5000) looks at the globe at (1200, 0, 0).
  const float dx = -1200, dz = -5000, dl = std::hypot(dx, dz);
  float best = -1e9f;
  for (int la = -85; la <= 85; la += 1)
    for (int lo = 0; lo < 360; lo += 1) {
      const float b = (lo - 90.f) * kPi / 180, al = la * kPi / 180;
      CubPose p;
      const float R = 100 * std::cos(al);
      p.x = static_cast<std::int32_t>(R * std::cos(b));
      p.y = static_cast<std::int32_t>(100 * std::sin(al));
      p.z = static_cast<std::int32_t>(R * std::sin(b));
      TurnRollPitchHeading(&p, CubToRadians(a.pitch), CubToRadians(a.heading), CubToRadians(a.roll));
      const float dot = (p.x * dx + p.z * dz) / dl;
      if (dot > best) {
        best = dot;
        lon = static_cast<float>(lo);
        lat = static_cast<float>(la);
      }
    }
}

// The "AREA nn" label, painted into the map so that on the mission select's
// screen it stands upright in the gap between the entry window and the
// popups' windows, beside and above the marker, where no panel covers it.
void AreaLabel(Canvas& c, int mission, float lon, float lat, float r) {
  const CubGlobeAngles& a = CubGlobeTargetAngles[mission];
  const int W = c.W(), H = c.H();
  auto lon_of = [&](float u) { return 360.f * u / W; };
  auto lat_of = [&](float v) { return LatitudeOfRow(16.f * v / H); };
  const float x = lon / 360.f * W, y = RowOfLatitude(lat) / 16.f * H;
  const OnScreen mark = GlobeOnScreen(a, lon_of(x), lat_of(y));

  // The lettering as it should show on the screen, in two lines, drawn once
  // on black and once on white to learn its cover.
  char number[8];
  std::snprintf(number, sizeof number, "%02d", mission);
  const int right = kSelectPopupLeft - 10, left = kSelectEntryRight + 8;
  TextStyle st;
  st.thickness = 8;
  st.colour = {255, 210, 190};
  st.outline = 1;
  st.align = Align::Right;
  st.size = 24;
  while (st.size > 12 && TextWidth("AREA", st.size, st.thickness) + 4 > right - left) --st.size;
  const int lw = right - left, lh = 2 * (st.size + 4);
  Canvas on_black(lw, lh, Rgb{0, 0, 0}), on_white(lw, lh, Rgb{255, 255, 255});
  for (Canvas* l : {&on_black, &on_white}) {
    Text(*l, lw - 2, 1, "AREA", st);
    Text(*l, lw - 2, st.size + 5, number, st);
  }

  // Clear of the marker: its ring and cross lines as they show.
  std::vector<std::pair<float, float>> marker;
  for (int k = 0; k < 64; ++k) {
    const float t = k * 2 * kPi / 64;
    const OnScreen p = GlobeOnScreen(a, lon_of(x + r * std::cos(t)), lat_of(y + r * std::sin(t)));
    marker.push_back({p.x, p.y});
  }
  for (int k = -16; k <= 16; ++k) {
    const float d = k * r * 1.6f / 16;
    const OnScreen h = GlobeOnScreen(a, lon_of(x + d), lat_of(y)), v = GlobeOnScreen(a, lon_of(x), lat_of(y + d));
    marker.push_back({h.x, h.y});
    marker.push_back({v.x, v.y});
  }
  float top = mark.y - lh - 6;
  for (bool clear = false; !clear && top > 20;) {
    clear = true;
    for (const auto& [mx, my] : marker)
      if (mx >= left - 4 && mx <= right + 4 && my >= top - 4 && my <= top + lh + 4) clear = false;
    if (!clear) top -= 2;
  }

  // Every map pixel near the spot takes the lettering that lands on it,
  // sampled 4 x 4 over the pixel's own patch of the screen.
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  for (int v = std::max(0, y0 - H / 4); v < std::min(H, y0 + H / 4); ++v)
    for (int du = -W / 6; du <= W / 6; ++du) {
      const int u = ((x0 + du) % W + W) % W;
      const OnScreen centre = GlobeOnScreen(a, lon_of(x0 + du + 0.5f), lat_of(v + 0.5f));
      if (!centre.facing || centre.x < left - 8 || centre.x > right + 8 || centre.y < top - 8 || centre.y > top + lh + 8)
        continue;
      float cover = 0, cr = 0, cg = 0, cb = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const OnScreen p = GlobeOnScreen(a, lon_of(x0 + du + (sx + 0.5f) / 4), lat_of(v + (sy + 0.5f) / 4));
          const int lx = static_cast<int>(std::floor(p.x)) - left, ly = static_cast<int>(std::floor(p.y - top));
          if (!p.facing || !on_black.Inside(lx, ly)) continue;
          const Rgb b = on_black.Get(lx, ly), w = on_white.Get(lx, ly);
          const float al = 1 - (w.r - b.r) / 255.f;
          cover += al;
          cr += b.r, cg += b.g, cb += b.b;
        }
      if (cover <= 0.01f) continue;
      c.Blend(u, v, Rgb{cr / cover, cg / cover, cb / cover}, cover / 16);
    }
}

void MissionMap(Canvas& c, std::uint32_t seed, int mission) {
  WorldMap(c, seed, mission);
  float lon, lat;
  MissionSpot(mission, lon, lat);
  const int W = c.W(), H = c.H();
  const float x = lon / 360.f * W, y = RowOfLatitude(lat) / 16.f * H;
  const float r = W / 48.f;
  if (mission >= 1 && mission <= 11) {
    c.Glow(x, y, r * 2.2f, Rgb{255, 60, 40}, 0.55f, 1.5f);
    c.Ring(x, y, r, 2, Rgb{255, 90, 60});
    c.Line(x - r * 1.6f, y, x + r * 1.6f, y, 1.5f, Rgb{255, 120, 90});
    c.Line(x, y - r * 1.6f, x, y + r * 1.6f, 1.5f, Rgb{255, 120, 90});
    AreaLabel(c, mission, lon, lat, r);
  } else {
    // Tutorial and survival: the training grounds, drawn as a grid over the whole map.
    for (int k = 0; k < 48; ++k) c.Rect(k * W / 48, 0, 1, H, Rgb{255, 160, 60}, 0.25f);
  }
}

void SelectBackdrop(Canvas& c, std::uint32_t seed) {
  const int W = c.W(), H = c.H();
  for (int y = 0; y < H; ++y) {
    const float t = static_cast<float>(y) / H;
    const Rgb row = Mix(Rgb{6, 12, 30}, Rgb{14, 34, 60}, std::sin(t * kPi));
    for (int x = 0; x < W; ++x) {
      const float n = Fbm(x / 160.f, y / 160.f, seed, 4, W / 160);
      c.Set(x, y, Mix(row, Rgb{30, 70, 110}, Smooth(0.55f, 0.85f, n) * 0.6f));
    }
  }
  Random rnd(seed);
  for (int k = 0; k < W * H / 700; ++k) c.Set(rnd.Int(0, W - 1), rnd.Int(0, H - 1), Grey(rnd.Range(90, 220)));
  for (int k = 0; k <= 12; ++k) c.Rect(k * W / 12, 0, 1, H, Rgb{60, 140, 200}, 0.25f);
  for (int k = 0; k <= 8; ++k) c.Rect(0, std::min(H - 1, k * H / 8), W, 1, Rgb{60, 140, 200}, 0.25f);
}

}  // namespace

bool PaintSky(const Job& job, Canvas& c) {
  const std::string b = job.Base();
  const std::uint32_t seed = HashText(job.key);
  if (job.Folder() == "res/texture" && b.rfind("sky", 0) == 0) {
    // The tiled sky: blue with thin clouds (01), rain cloud (09), dusty haze (10).
    const int n = job.Number();
    const Rgb top = n == 9 ? Rgb{110, 116, 124} : n == 10 ? Rgb{170, 170, 150} : Rgb{90, 140, 205};
    const Rgb cloud = n == 9 ? Rgb{150, 154, 160} : n == 10 ? Rgb{210, 200, 176} : Rgb{240, 244, 250};
    for (int y = 0; y < job.h; ++y)
      for (int x = 0; x < job.w; ++x) {
        const float u = (x + 0.5f) / job.w * 4, v = (y + 0.5f) / job.h * 4;
        const float f = Fbm(u, v, seed, 5, 4);
        c.Set(x, y, Mix(top, cloud, Smooth(n == 9 ? 0.3f : 0.5f, 0.8f, f)));
      }
    return true;
  }
  if (job.Folder() == "res/texture" && (b.rfind("bg", 0) == 0 || b.rfind("test_bg", 0) == 0)) {
    const bool test = b.rfind("test_bg", 0) == 0;
    const int n = test ? 0 : job.Number();
    // A test strip is one column of the whole ring, painted whole and cut.
    Canvas ring(test ? 320 * 12 : job.w, job.h);
    Landscape l = Look(n);
    l.horizon = 0.5f;
    PaintLandscape(ring, l, HashText(test ? "test_bg" : job.key), true);
    if (n == 14) SimGrid(ring, ring.H() / 2);
    if (test) {
      const int col = job.Number() - 1;
      for (int y = 0; y < job.h; ++y)
        for (int x = 0; x < job.w; ++x) c.At(x, y) = ring.At(col * 320 + x, y);
    } else {
      c.Draw(ring, 0, 0);
    }
    return true;
  }
  if (job.Folder() == "res/texture" && b.rfind("near_bg", 0) == 0) {
    // Nearer hills standing against a see-through sky.
    Landscape l = Look(job.Number());
    l.horizon = 0.85f;
    l.ranges = 2;
    l.hillFar = Mix(l.hillFar, l.hillNear, 0.5f);
    l.roughness = 1.6f;
    c.Fill(Rgb{});
    PaintLandscape(c, l, seed, true, false);
    return true;
  }
  if (b == "world_map_tex.bmp") {
    WorldMap(c, HashText("world"), -1);
    return true;
  }
  if (b.rfind("world_map_tex", 0) == 0) {
    MissionMap(c, HashText("world"), job.Number());
    return true;
  }
  if (b == "mission_select_bg_tex.bmp") {
    SelectBackdrop(c, seed);
    return true;
  }
  if (b == "briefing_detail_map_grid.bmp") {
    c.Fill(Rgb{});
    for (int k = 0; k <= 16; ++k) {
      const int p = std::min(job.w - 1, k * job.w / 16);
      c.Rect(p, 0, 1, job.h, Rgb{90, 200, 120});
      c.Rect(0, std::min(job.h - 1, k * job.h / 16), job.w, 1, Rgb{90, 200, 120});
    }
    return true;
  }
  if (b.rfind("briefing_detail_map_", 0) == 0) {
    // The whole map of the mission, as the briefing's map plane spans it.
    if (!TerrainMapPicture(c, job.Number(), 0)) c.Fill(Rgb{96, 130, 70});
    return true;
  }
  return false;
}

}  // namespace pg
