// Model sheets: every rectangle an armour panel in its machine's colours, with
// shading, seams, rivets, hatches and markings; guns, wheels, rotors and
// flames by what the rectangle shows. A sheet's folder and texture number
// choose its colour scheme, which the colour-select previews share.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/picture_gen/painters.h"
#include "tools/picture_gen/text.h"

namespace pg {
namespace {

struct SchemeDef {
  Rgb base, second, third;
  int pattern;
  Rgb accent;
};

// The paint schemes, walkers and vehicles first; aircraft draw from their own list.
constexpr SchemeDef kGroundSchemes[] = {
    {{98, 104, 70}, {0, 0, 0}, {0, 0, 0}, 0, {200, 50, 40}},            // olive drab
    {{92, 104, 66}, {110, 88, 60}, {44, 46, 40}, 1, {220, 200, 60}},     // three-tone woodland
    {{186, 164, 118}, {150, 120, 84}, {0, 0, 0}, 1, {180, 60, 40}},      // desert
    {{214, 216, 214}, {150, 154, 156}, {0, 0, 0}, 3, {200, 40, 40}},     // winter
    {{128, 132, 134}, {92, 96, 100}, {170, 172, 170}, 3, {230, 160, 30}},  // urban splinter
    {{76, 86, 64}, {120, 116, 80}, {0, 0, 0}, 2, {230, 220, 200}},       // tiger stripes
    {{112, 120, 80}, {84, 70, 52}, {0, 0, 0}, 4, {220, 60, 40}},         // two-tone field
    {{118, 52, 44}, {54, 44, 42}, {0, 0, 0}, 4, {240, 220, 80}},         // aggressor red
    {{84, 96, 112}, {60, 68, 80}, {0, 0, 0}, 3, {250, 250, 250}},        // steel blue
    {{160, 146, 96}, {96, 108, 68}, {0, 0, 0}, 1, {200, 40, 30}},        // sand and green
    {{58, 60, 62}, {40, 42, 44}, {0, 0, 0}, 4, {220, 40, 40}},           // night black
    {{210, 170, 60}, {60, 60, 60}, {0, 0, 0}, 2, {40, 40, 40}},          // prototype yellow
    {{220, 220, 214}, {180, 40, 36}, {0, 0, 0}, 4, {40, 40, 40}},        // white and red
    {{70, 96, 72}, {100, 130, 90}, {40, 56, 42}, 1, {240, 240, 220}},    // jungle
    {{150, 120, 90}, {110, 84, 62}, {196, 176, 140}, 3, {60, 60, 60}},   // arid splinter
    {{100, 110, 120}, {150, 160, 170}, {0, 0, 0}, 2, {240, 120, 30}},    // sky grey stripes
    {{120, 130, 90}, {0, 0, 0}, {0, 0, 0}, 0, {255, 200, 40}},           // field green
    {{90, 70, 100}, {50, 40, 60}, {0, 0, 0}, 4, {240, 240, 240}},        // purple testbed
    {{60, 90, 120}, {200, 200, 200}, {0, 0, 0}, 2, {250, 200, 40}},      // navy stripes
    {{170, 110, 60}, {80, 60, 40}, {0, 0, 0}, 1, {40, 40, 40}},          // rust brown
    {{200, 200, 190}, {0, 0, 0}, {0, 0, 0}, 0, {40, 110, 200}},          // parade white
    {{44, 70, 50}, {20, 30, 24}, {0, 0, 0}, 3, {230, 210, 60}},          // dark forest
    {{150, 150, 140}, {110, 110, 100}, {60, 60, 56}, 1, {200, 40, 40}},  // grey woodland
    {{226, 190, 40}, {30, 30, 30}, {0, 0, 0}, 2, {30, 30, 30}},          // hazard
};
constexpr SchemeDef kAirSchemes[] = {
    {{140, 148, 156}, {0, 0, 0}, {0, 0, 0}, 0, {200, 40, 40}},         // air-superiority grey
    {{112, 120, 126}, {150, 156, 160}, {0, 0, 0}, 4, {250, 250, 250}},  // two-tone grey
    {{76, 84, 66}, {0, 0, 0}, {0, 0, 0}, 0, {240, 200, 40}},           // helicopter olive
    {{100, 112, 90}, {70, 76, 60}, {0, 0, 0}, 1, {240, 240, 240}},     // green camouflage
    {{170, 160, 130}, {120, 104, 80}, {0, 0, 0}, 1, {40, 40, 40}},     // desert
    {{60, 64, 70}, {0, 0, 0}, {0, 0, 0}, 0, {220, 40, 40}},            // night
    {{84, 100, 126}, {140, 156, 176}, {0, 0, 0}, 3, {255, 255, 255}},  // maritime
};

bool AircraftFolder(std::string_view f) {
  for (std::string_view a : {"ch47j", "ka50", "ah64d", "a10c", "uav", "an225", "tomahawk", "c17",
                             "c17_landing", "mig21", "f15c", "f2", "su25", "jh-7"})
    if (f == a) return true;
  return false;
}

bool PlayerFolder(std::string_view f) {
  return f == "kerv_zuzi12" || f == "jagd_panther" || f == "ah64d" || f == "v19e1";
}

bool FriendlyWalkerFolder(std::string_view f) { return f == "type9"; }

std::string Leaf(const std::string& folder) {
  const size_t slash = folder.rfind('/');
  return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

}  // namespace

Scheme SchemeOf(const std::string& folder_path, int n) {
  const std::string folder = Leaf(folder_path);
  const bool air = AircraftFolder(folder);
  const std::uint32_t fh = HashText(folder);
  const int count = air ? static_cast<int>(std::size(kAirSchemes)) : static_cast<int>(std::size(kGroundSchemes));
  int index;
  if (FriendlyWalkerFolder(folder)) {
    // Friendly walkers wear navy stripes or parade white, which no enemy
    // wears, so friend and foe tell apart at a glance.
    index = n % 2 ? 18 : 20;
  } else if (PlayerFolder(folder)) {
    // The player's schemes run through the list in order, so neighbours differ.
    index = ((n % 100) + static_cast<int>(fh % 5)) % count;
  } else {
    // Other machines keep to the service schemes at the head of the list.
    const int service = air ? count : 11;
    index = static_cast<int>((fh + static_cast<std::uint32_t>(n) * 7u) % static_cast<std::uint32_t>(service));
  }
  const SchemeDef& d = air ? kAirSchemes[index] : kGroundSchemes[index];
  Scheme s;
  // Each folder tints its schemes a little, so that machines of one scheme differ.
  const float tint = 0.92f + static_cast<float>(fh % 17) / 100.f;
  s.base = d.base * tint;
  s.second = d.second * tint;
  s.third = d.third * tint;
  s.pattern = d.pattern;
  s.accent = d.accent;
  const float lum = s.base.r * 0.3f + s.base.g * 0.59f + s.base.b * 0.11f;
  s.marking = lum > 150 ? Rgb{40, 40, 40} : Rgb{232, 230, 216};
  s.number = static_cast<int>((fh + static_cast<std::uint32_t>(n) * 13u) % 90u) + 10;
  return s;
}

Rgb SchemeColour(const Scheme& s, float x, float y, std::uint32_t seed) {
  switch (s.pattern) {
    case 1: {  // blotches
      const float n = Fbm(x / 46.f, y / 46.f, seed, 2);
      if (s.third.r + s.third.g + s.third.b > 0 && n > 0.62f) return s.third;
      if (n < 0.42f) return s.second;
      return s.base;
    }
    case 2: {  // stripes
      const float warp = Noise(x / 30.f, y / 30.f, seed) * 40;
      const float v = std::sin((x * 0.7f + y * 0.7f + warp) / 14.f);
      return v > 0.45f ? s.second : s.base;
    }
    case 3: {  // splinter: shards of two turned grids
      const float a = x * 0.8f + y * 0.6f, b = -x * 0.5f + y * 0.87f;
      const std::uint32_t h = Hash(static_cast<std::uint32_t>(std::floor(a / 34.f)),
                                   static_cast<std::uint32_t>(std::floor(b / 26.f)), seed);
      const int k = static_cast<int>(h % 5);
      if (k == 0 && s.third.r + s.third.g + s.third.b > 0) return s.third;
      if (k < 2) return s.second;
      return s.base;
    }
    case 4: {  // two-tone: a wavy line
      const float edge = Noise(x / 60.f, 0.5f, seed) * 24 - 12;
      return std::fmod(y + edge + 4096.f, 96.f) < 40 ? s.second : s.base;
    }
    default:
      return s.base;
  }
}

namespace {

std::string_view KindOf(std::string_view part) {
  if (part == "gun") return "gun";
  if (part == "wheel" || part == "roller") return "wheel";
  if (part == "rotor") return "rotor";
  if (part == "rotor blur") return "blur";
  if (part == "flame") return "flame";
  if (part.rfind("flame ", 0) == 0) return "burner flame";
  if (part.rfind("glow ", 0) == 0) return "glow";
  if (part == "muzzle") return "muzzle";
  if (part == "plate inside") return "inside";
  if (part == "burner") return "burner";
  if (part == "gear") return "gear";
  if (part == "antenna") return "antenna";
  if (part == "sensor") return "sensor";
  if (part == "joint") return "joint";
  if (part == "tread") return "tread";
  return "armour";
}

struct SheetPainter {
  Canvas& c;
  const Job& job;
  Scheme s;
  std::uint32_t seed;
  bool aircraft;
  int numbers = 0;  // unit numbers painted so far: a few per machine

  Rgb Paint(int x, int y) const { return SchemeColour(s, static_cast<float>(x), static_cast<float>(y), seed); }

  void Rivets(int x, int y, int w, int h, int step) {
    for (int i = x + 3; i < x + w - 3; i += step) {
      Rivet(i, y + 2);
      Rivet(i, y + h - 4);
    }
    for (int j = y + 3 + step; j < y + h - 3 - step / 2; j += step) {
      Rivet(x + 2, j);
      Rivet(x + w - 4, j);
    }
  }
  void Rivet(int x, int y) {
    const Rgb under = c.Get(x, y);
    c.Set(x, y, under * 1.35f);
    c.Set(x + 1, y + 1, under * 0.55f);
  }

  void Armour(const Part& p, int index, Random& rnd) {
    const int x = p.x, y = p.y, w = p.w, h = p.h;
    // Paint, lit from above.
    for (int j = 0; j < h; ++j) {
      const float light = 1.12f - 0.26f * static_cast<float>(j) / std::max(1, h - 1);
      for (int i = 0; i < w; ++i) c.Set(x + i, y + j, Paint(x + i, y + j) * light);
    }
    // Weathering: a few streaks of grime under edges.
    const int streaks = w * h / 300;
    for (int k = 0; k < streaks; ++k) {
      const int sx = x + rnd.Int(1, std::max(1, w - 2));
      const int sy = y + rnd.Int(1, std::max(1, h / 2));
      const int len = rnd.Int(3, std::max(4, h / 2));
      for (int j = 0; j < len && sy + j < y + h - 1; ++j) c.Blend(sx, sy + j, Rgb{40, 36, 30}, 0.22f * (1 - static_cast<float>(j) / len));
    }
    // Seams split the panel into plates.
    const bool wide = w >= h;
    const int plates = (wide ? w : h) >= 40 ? rnd.Int(1, 3) : (wide ? w : h) >= 20 ? rnd.Int(1, 2) : 1;
    std::vector<int> cuts;
    for (int k = 1; k < plates; ++k) cuts.push_back((wide ? w : h) * k / plates + rnd.Int(-3, 3));
    for (int cut : cuts) {
      if (wide) {
        c.Rect(x + cut, y + 1, 1, h - 2, Paint(x + cut, y) * 0.45f);
        c.Rect(x + cut + 1, y + 1, 1, h - 2, Paint(x + cut, y) * 1.2f);
      } else {
        c.Rect(x + 1, y + cut, w - 2, 1, Paint(x, y + cut) * 0.45f);
        c.Rect(x + 1, y + cut + 1, w - 2, 1, Paint(x, y + cut) * 1.2f);
      }
    }
    c.Bevel(x, y, w, h, Rgb{255, 255, 255}, Rgb{0, 0, 0}, 1, 0.28f);
    if (!aircraft && w >= 20 && h >= 20) {
      Rivets(x, y, w, h, 6);
      for (int cut : cuts)
        for (int k = 4; k < (wide ? h : w) - 4; k += 6) wide ? Rivet(x + cut + 2, y + k) : Rivet(x + k, y + cut + 2);
    }
    // Aircraft skins: fine panel lines instead of rivets.
    if (aircraft && w >= 16 && h >= 12) {
      for (int i = x + 8; i < x + w - 2; i += 16) c.Rect(i, y + 1, 1, h - 2, Paint(i, y) * 0.75f, 0.6f);
      c.Rect(x + 1, y + h / 2, w - 2, 1, Paint(x, y + h / 2) * 0.75f, 0.5f);
    }
    // Details by chance and by size.
    const std::string_view part = p.what;
    const int roll = rnd.Int(0, 99);
    if (w >= 24 && h >= 20 && roll < 14) Hatch(x + w / 2 - w / 6, y + h / 2 - h / 6, std::max(8, w / 3), std::max(7, h / 3));
    else if (w >= 24 && h >= 16 && roll < 26) Grille(x + w / 4, y + h / 3, w / 2, std::max(5, h / 3));
    else if (roll < 34 && w >= 16 && h >= 10) Stripe(x, y + h / 2 - std::max(2, h / 10), w, std::max(3, h / 5));
    if (part == "detail" && roll >= 60) Hazard(x, y, w, h);
    if (aircraft && (part == "fuselage") && index % 23 == 1 && w >= 24 && h >= 16) Canopy(x, y, w, h);
    if ((part == "fin" || part == "tail") && index % 7 == 0 && w >= 24 && h >= 20) Roundel(x + w / 2.f, y + h / 2.f, std::min(w, h) * 0.3f);
    // The unit number on the large plates of body, hull and turret.
    const bool plate = part == "body" || part == "hull" || part == "turret" || part == "truck" ||
                       part == "cab" || part == "fuselage" || part == "side" || part == "head";
    if (plate && w >= 28 && h >= 22 && index % 9 == 2 && numbers < 5) {
      Number(x, y, w, h);
      ++numbers;
    }
  }

  void Hatch(int x, int y, int w, int h) {
    const Rgb col = Paint(x, y);
    c.Rect(x, y, w, h, col * 1.04f);
    c.Frame(x, y, w, h, col * 0.5f);
    c.Bevel(x + 1, y + 1, w - 2, h - 2, col * 1.3f, col * 0.7f);
    c.Rect(x + w / 2 - 2, y + h / 2, 5, 1, Rgb{60, 60, 60});  // handle
    Rivet(x + 2, y + 2);
    Rivet(x + w - 4, y + h - 4);
  }
  void Grille(int x, int y, int w, int h) {
    c.Rect(x, y, w, h, Rgb{34, 34, 32});
    for (int i = x + 1; i < x + w - 1; i += 3) c.Rect(i, y + 1, 1, h - 2, Paint(i, y) * 0.8f);
    c.Frame(x, y, w, h, Paint(x, y) * 0.55f);
  }
  void Stripe(int x, int y, int w, int h) {
    c.Rect(x + 1, y, w - 2, h, s.accent * 0.9f);
    c.Rect(x + 1, y + h - 1, w - 2, 1, s.accent * 0.6f);
  }
  void Hazard(int x, int y, int w, int h) {
    for (int j = 1; j < h - 1; ++j)
      for (int i = 1; i < w - 1; ++i)
        if (((i + j) / 4) % 2 == 0) c.Set(x + i, y + j, Rgb{214, 176, 40});
        else c.Set(x + i, y + j, Rgb{30, 30, 30});
  }
  void Canopy(int x, int y, int w, int h) {
    const int cw = w * 2 / 3, ch = h * 2 / 3;
    const int cx = x + (w - cw) / 2, cy = y + (h - ch) / 2;
    c.GradientV(cx, cy, cw, ch, Rgb{120, 150, 180}, Rgb{20, 30, 50});
    c.Line(cx + cw * 0.2f, cy + ch * 0.2f, cx + cw * 0.45f, cy + ch * 0.2f, 1.5f, Rgb{230, 240, 255}, 0.8f);
    c.Frame(cx, cy, cw, ch, Rgb{40, 44, 48});
  }
  void Roundel(float cx, float cy, float r) {
    c.Disc(cx, cy, r, Rgb{240, 240, 235});
    c.Disc(cx, cy, r * 0.62f, s.accent);
  }
  void Number(int x, int y, int w, int h) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", s.number);
    TextStyle st;
    st.size = std::clamp(h / 2, 10, 22);
    st.thickness = 8;
    st.colour = s.marking;
    st.align = Align::Centre;
    c.Clip(x + 1, y + 1, w - 2, h - 2);
    Text(c, x + w / 2, y + h / 2 - st.size / 2, text, st);
    c.NoClip();
  }

  void Gun(const Part& p) {
    const bool horizontal = p.w >= p.h;
    const int across = horizontal ? p.h : p.w, along = horizontal ? p.w : p.h;
    const Rgb metal = Mix(s.base, Rgb{60, 62, 60}, 0.55f);
    for (int a = 0; a < across; ++a) {
      // A cylinder lit from above.
      const float t = (a + 0.5f) / across;
      const float lit = 0.45f + 0.9f * std::pow(std::sin(t * 3.14159f), 0.7f) - 0.25f * t;
      for (int l = 0; l < along; ++l) {
        Rgb col = metal * lit;
        if (l < 3) col = col * 0.5f;  // the muzzle
        if ((l / 6) % 5 == 4) col = col * 0.85f;  // sleeve rings
        horizontal ? c.Set(p.x + l, p.y + a, col) : c.Set(p.x + a, p.y + l, col);
      }
    }
  }

  void Wheel(const Part& p) {
    c.Rect(p.x, p.y, p.w, p.h, Rgb{});
    const float cx = p.x + p.w / 2.f, cy = p.y + p.h / 2.f, r = std::min(p.w, p.h) / 2.f - 0.5f;
    c.Disc(cx, cy, r, Rgb{36, 36, 34});
    for (int k = 0; k < 16; ++k) {  // tread
      const float a = k * 6.2831853f / 16;
      c.Line(cx + std::cos(a) * r * 0.82f, cy + std::sin(a) * r * 0.82f, cx + std::cos(a) * r, cy + std::sin(a) * r, 1.2f, Rgb{18, 18, 18});
    }
    c.Disc(cx, cy, r * 0.55f, s.base * 0.8f);
    c.Ring(cx, cy, r * 0.55f, 1, s.base * 0.5f);
    c.Disc(cx, cy, r * 0.18f, Rgb{70, 70, 66});
    for (int k = 0; k < 6; ++k) {
      const float a = k * 6.2831853f / 6;
      c.Disc(cx + std::cos(a) * r * 0.36f, cy + std::sin(a) * r * 0.36f, std::max(0.8f, r * 0.05f), Rgb{40, 40, 38});
    }
  }

  void Rotor(const Part& p) {
    c.Rect(p.x, p.y, p.w, p.h, Rgb{});
    const int bh = std::max(3, p.h / 3), by = p.y + (p.h - bh) / 2;
    c.GradientV(p.x, by, p.w, bh, Rgb{80, 82, 80}, Rgb{34, 34, 34});
    c.Rect(p.x + p.w - p.w / 12, by, p.w / 12, bh, Rgb{220, 190, 40});
    c.Rect(p.x, by, p.w / 12, bh, Rgb{220, 190, 40});
  }

  void Blur(const Part& p) {
    c.Rect(p.x, p.y, p.w, p.h, Rgb{});
    for (int j = 0; j < p.h; ++j)
      for (int i = 0; i < p.w; ++i) {
        const float u = (i + 0.5f) / p.w, v = (j + 0.5f) / p.h;
        const float streak = 0.5f + 0.5f * std::sin(v * 40 + u * 3);
        const float fade = std::sin(v * 3.14159f);
        const float a = 0.35f * streak * fade;
        if (a > 0.05f) c.Set(p.x + i, p.y + j, Grey(40 + 120 * a));
      }
  }

  void Flame(const Part& p) {
    c.Rect(p.x, p.y, p.w, p.h, Rgb{});
    const bool vertical = p.h >= p.w;
    const float len = vertical ? p.h : p.w, wid = vertical ? p.w : p.h;
    for (int j = 0; j < p.h; ++j)
      for (int i = 0; i < p.w; ++i) {
        const float a = (vertical ? j : i) / len, b = std::fabs(((vertical ? i : j) + 0.5f) / wid - 0.5f) * 2;
        const float body = Clamp01(1 - b / (1 - a * 0.9f + 0.05f)) * (1 - a);
        if (body <= 0) continue;
        const Rgb col = Mix(Rgb{200, 60, 10}, Mix(Rgb{255, 200, 80}, Rgb{255, 255, 230}, Clamp01(body * 1.5f - 0.5f)), Clamp01(body * 1.4f));
        c.Set(p.x + i, p.y + j, col * Clamp01(body * 1.6f));
      }
  }

  // A burner's exit seen from below: a ring of nozzle petals round the throat,
  // from cold metal at level 0 to white-hot at 7.
  void Glow(const Part& p, int level) {
    const float heat = level / 7.f;
    const Rgb cold{58, 54, 50};
    const Rgb hot = level == 0 ? Rgb{36, 32, 30}
                    : heat < 0.5f ? Mix(Rgb{120, 24, 8}, Rgb{255, 130, 20}, heat * 2)
                                  : Mix(Rgb{255, 130, 20}, Rgb{255, 255, 240}, heat * 2 - 1);
    const float cx = p.x + p.w / 2.f, cy = p.y + p.h / 2.f, r = std::min(p.w, p.h) / 2.f;
    for (int j = 0; j < p.h; ++j)
      for (int i = 0; i < p.w; ++i) {
        const float dx = p.x + i + 0.5f - cx, dy = p.y + j + 0.5f - cy;
        const float d = std::sqrt(dx * dx + dy * dy) / r;
        Rgb col;
        if (d > 0.92f) {
          col = cold * 0.8f;  // the casing's lip
        } else if (d > 0.62f) {
          // Petals: alternate plates, warmed at their inner edge.
          const float a = std::atan2(dy, dx);
          const bool even = static_cast<int>(std::floor((a + 3.14159f) / 6.2831853f * 12)) % 2 == 0;
          col = Mix(cold * (even ? 1.1f : 0.85f), hot, heat * Clamp01((0.92f - d) / 0.3f) * 0.7f);
        } else {
          // The throat: hottest at its centre.
          col = Mix(hot * 0.8f, hot * (level == 0 ? 0.7f : 1.1f), Clamp01(1 - d / 0.62f));
        }
        col.r = std::max(col.r, 8.f);
        col.g = std::max(col.g, 8.f);
        col.b = std::max(col.b, 8.f);
        c.Set(p.x + i, p.y + j, col);
      }
  }

  // A burner's flame along the picture from the exit (left) to its tip, longer
  // and hotter with the level; black round it shows through. The far side is
  // seen through the flame, so it is dimmer.
  void BurnerFlame(const Part& p, int level, bool far) {
    c.Rect(p.x, p.y, p.w, p.h, Rgb{});
    if (level == 0) return;
    const float reach = (0.25f + 0.75f * level / 7.f) * p.w;
    const float dim = far ? 0.7f : 1.f;
    for (int j = 0; j < p.h; ++j)
      for (int i = 0; i < p.w; ++i) {
        const float a = (i + 0.5f) / reach;
        if (a >= 1) continue;
        const float b = std::fabs((j + 0.5f) / p.h - 0.5f) * 2;
        const float half = 0.9f * (1 - a * a);  // a rounded tongue
        if (b >= half) continue;
        const float core = Clamp01(1 - b / half) * (1 - a);
        const Rgb col = Mix(Rgb{190, 50, 10}, Mix(Rgb{255, 190, 70}, Rgb{250, 250, 255}, Clamp01(core * 1.6f - 0.4f)),
                            Clamp01(core * 1.8f));
        const float bright = std::max(0.08f, Clamp01(0.35f + core * 1.2f) * dim);
        c.Set(p.x + i, p.y + j, col * bright);
      }
  }

  // The inner face of an armour plate: bare, darker metal braced by ribs.
  void Inside(const Part& p) {
    const Rgb metal = Mix(s.base, Rgb{70, 70, 66}, 0.5f) * 0.7f;
    c.Rect(p.x, p.y, p.w, p.h, metal);
    for (int y = p.y + 6; y < p.y + p.h - 2; y += 12) {
      c.Rect(p.x + 1, y, p.w - 2, 2, metal * 1.35f);
      c.Rect(p.x + 1, y + 2, p.w - 2, 1, metal * 0.6f);
    }
    c.Frame(p.x, p.y, p.w, p.h, metal * 0.55f);
  }

  // Glass over a sensor or a cab: dark, with a sky reflection and a lens.
  void Sensor(const Part& p) {
    c.GradientV(p.x, p.y, p.w, p.h, Rgb{70, 96, 110}, Rgb{14, 20, 26});
    c.Line(p.x + p.w * 0.15f, p.y + p.h * 0.3f, p.x + p.w * 0.5f, p.y + p.h * 0.12f, 1.5f, Rgb{190, 215, 230}, 0.6f);
    if (p.w >= 8 && p.h >= 8) {
      const float r = std::min(p.w, p.h) * 0.22f;
      c.Disc(p.x + p.w * 0.7f, p.y + p.h * 0.62f, r, Rgb{150, 40, 30});
      c.Disc(p.x + p.w * 0.7f - r * 0.3f, p.y + p.h * 0.62f - r * 0.3f, std::max(0.8f, r * 0.3f), Rgb{255, 200, 180});
    }
    c.Frame(p.x, p.y, p.w, p.h, Mix(s.base, Rgb{40, 40, 40}, 0.5f));
  }

  // A joint: bare, greased steel with rings where it turns.
  void Joint(const Part& p) {
    const Rgb steel = Mix(s.base, Rgb{96, 98, 100}, 0.7f);
    const bool wide = p.w >= p.h;
    const int along = wide ? p.w : p.h, across = wide ? p.h : p.w;
    for (int a = 0; a < across; ++a) {
      const float lit = 0.6f + 0.6f * std::sin((a + 0.5f) / across * 3.14159f);
      for (int l = 0; l < along; ++l) {
        const Rgb col = steel * (l % 8 < 2 ? lit * 0.6f : lit);
        wide ? c.Set(p.x + l, p.y + a, col) : c.Set(p.x + a, p.y + l, col);
      }
    }
  }

  // Where a roller or a roller foot meets the ground: rubber with grooves.
  void Tread(const Part& p) {
    c.Rect(p.x, p.y, p.w, p.h, Rgb{34, 34, 32});
    const bool wide = p.w >= p.h;
    for (int k = 2; k < (wide ? p.w : p.h); k += 5)
      wide ? c.Rect(p.x + k, p.y + 1, 2, p.h - 2, Rgb{16, 16, 15}) : c.Rect(p.x + 1, p.y + k, p.w - 2, 2, Rgb{16, 16, 15});
    c.Frame(p.x, p.y, p.w, p.h, Rgb{56, 56, 52});
  }

  // A wingman's place in the formation, large on its hull side.
  void SlotNumber(const Part& p, int slot) {
    char text[4];
    std::snprintf(text, sizeof text, "%d", slot);
    c.Rect(p.x + p.w / 2 - p.h / 3, p.y + p.h / 6, p.h * 2 / 3, p.h * 2 / 3, s.accent * 0.9f);
    TextStyle st;
    st.size = std::clamp(p.h / 2, 8, 40);
    st.thickness = 8;
    st.colour = Rgb{20, 20, 20};
    st.align = Align::Centre;
    Text(c, p.x + p.w / 2, p.y + p.h / 2 - st.size / 2, text, st);
  }

  void Muzzle(const Part& p) {
    const Rgb metal = Mix(s.base, Rgb{60, 62, 60}, 0.55f);
    c.Rect(p.x, p.y, p.w, p.h, metal * 0.8f);
    c.Frame(p.x, p.y, p.w, p.h, metal * 1.2f);
    c.Disc(p.x + p.w / 2.f, p.y + p.h / 2.f, std::min(p.w, p.h) * 0.32f, Rgb{14, 14, 14});
  }

  void Burner(const Part& p) {
    c.Rect(p.x, p.y, p.w, p.h, Rgb{40, 38, 36});
    const float cx = p.x + p.w / 2.f, cy = p.y + p.h / 2.f, r = std::min(p.w, p.h) / 2.f - 1;
    c.Disc(cx, cy, r, Rgb{70, 62, 56});
    for (int k = 1; k <= 3; ++k) c.Ring(cx, cy, r * k / 3.5f, 1, Rgb{110, 80, 60});
    c.Disc(cx, cy, r * 0.35f, Rgb{30, 20, 16});
  }

  void Gear(const Part& p) {
    c.Rect(p.x, p.y, p.w, p.h, Rgb{});
    c.GradientH(p.x + p.w / 3, p.y, std::max(2, p.w / 3), p.h, Rgb{150, 150, 146}, Rgb{70, 70, 66});
  }

  void Antenna(const Part& p) {
    c.Rect(p.x, p.y, p.w, p.h, Rgb{});
    const Rgb metal = Mix(s.base, Rgb{170, 170, 166}, 0.5f);
    c.Frame(p.x, p.y, p.w, p.h, metal, 1);
    for (int k = 0; k < p.w + p.h; k += 6) {
      c.Clip(p.x, p.y, p.w, p.h);
      c.Line(p.x + k, p.y, p.x + k - p.h, p.y + p.h, 1, metal);
      c.Line(p.x + k - p.h, p.y, p.x + k, p.y + p.h, 1, metal * 0.8f);
      c.NoClip();
    }
  }
};

// The far duel fighters' two pictures: the plan view (nose at the top, the
// picture spanning x -40..40 and z -60..60 of the model) and the side view
// (nose at the left, y -40 at the top), on black, which draws as see-through.
void F15Silhouette(const Job& job, Canvas& c) {
  c.Fill(Rgb{});
  const float w = static_cast<float>(job.w), h = static_cast<float>(job.h);
  const Rgb grey{140, 148, 156}, dark{96, 102, 110}, glass{70, 96, 130};
  std::vector<float> outline;
  if (job.Base() == "f15c.bmp") {
    // (x, z) of the right half, nose to tail; the left half mirrors it.
    const float half[][2] = {{0, -60}, {3, -50}, {6, -32}, {9, -16}, {9, -8},  {40, 22},
                             {40, 32}, {10, 30}, {10, 38}, {26, 52}, {26, 58}, {8, 56}, {6, 60}};
    auto at = [&](float x, float z) {
      outline.push_back((x + 40) / 80 * w);
      outline.push_back((z + 60) / 120 * h);
    };
    for (const auto& p : half) at(p[0], p[1]);
    for (int i = static_cast<int>(std::size(half)) - 1; i >= 0; --i) at(-half[i][0], half[i][1]);
    c.Polygon(outline, grey);
    // The spine and the canopy.
    c.Line(w / 2, (10.f / 120) * h, w / 2, h, 2, dark);
    c.Ellipse(w / 2, (22.f / 120) * h, 0.03f * w, 0.06f * h, glass);
  } else {
    // (z, y): nose at the left, the fin rising at the tail.
    const float side[][2] = {{-60, -14}, {-45, -18}, {-30, -22}, {-22, -28}, {-10, -24},
                             {10, -20},  {40, -20},  {44, -38},  {54, -38},  {58, -20},
                             {60, -18},  {60, -10},  {30, -8},   {-20, -8},  {-45, -10}};
    for (const auto& p : side) {
      outline.push_back((p[0] + 60) / 120 * w);
      outline.push_back((p[1] + 40) / 40 * h);
    }
    c.Polygon(outline, grey);
    c.Line((-20.f + 60) / 120 * w, (-12.f + 40) / 40 * h, (58.f + 60) / 120 * w,
           (-12.f + 40) / 40 * h, 1.5f, dark);
    c.Ellipse((-22.f + 60) / 120 * w, (-24.f + 40) / 40 * h, 0.06f * w, 0.08f * h, glass);
  }
}

}  // namespace

bool PaintMachine(const Job& job, Canvas& c) {
  if (job.key == "res/texture/f15c.bmp" || job.key == "res/texture/f15c_side.bmp") {
    F15Silhouette(job, c);
    return true;
  }
  if (job.key.rfind("res/texture/model/", 0) != 0) return false;
  const std::string folder = Leaf(job.Folder());
  if (folder == "oil_pump" || folder == "search_light") return false;
  if (job.role != Job::Sheet) return false;
  SheetPainter sp{c, job, SchemeOf(folder, job.Number()), HashText(folder) + static_cast<std::uint32_t>(job.Number()),
                  AircraftFolder(folder)};
  c.Fill(Rgb{});
  // Seams, rivets and details follow the folder, not the scheme, so every
  // colour of one machine shows the same plates.
  Random rnd(HashText(folder));
  int index = 0;
  for (const Part& p : job.parts) {
    ++index;
    if (p.w <= 0 || p.h <= 0) continue;
    c.Clip(p.x, p.y, p.w, p.h);
    const std::string_view kind = KindOf(p.what);
    if (kind == "gun") sp.Gun(p);
    else if (kind == "wheel") sp.Wheel(p);
    else if (kind == "rotor") sp.Rotor(p);
    else if (kind == "blur") sp.Blur(p);
    else if (kind == "flame") sp.Flame(p);
    else if (kind == "burner") sp.Burner(p);
    else if (kind == "glow") sp.Glow(p, std::atoi(p.what.c_str() + 5));
    else if (kind == "burner flame")
      sp.BurnerFlame(p, std::atoi(p.what.c_str() + 6), p.what.find("far") != std::string::npos);
    else if (kind == "muzzle") sp.Muzzle(p);
    else if (kind == "inside") sp.Inside(p);
    else if (kind == "gear") sp.Gear(p);
    else if (kind == "antenna") sp.Antenna(p);
    else if (kind == "sensor") sp.Sensor(p);
    else if (kind == "joint") sp.Joint(p);
    else if (kind == "tread") sp.Tread(p);
    else sp.Armour(p, index, rnd);
    if (p.what.rfind("slot ", 0) == 0) sp.SlotNumber(p, std::atoi(p.what.c_str() + 5));
    c.NoClip();
  }
  return true;
}

}  // namespace pg
