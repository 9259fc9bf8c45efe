// The pictures of the scenes, HUDs and menus: what each is, its size (chosen
// by where its scene draws it) and how it is painted. Pictures drawn with
// transparency keep pure black where they must be see-through; their panels
// fill with a dark colour that is not black.
//
// This file's texts are code page 932, as the kit's text drawing expects.
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Control/cub_mission_text.h"
#include "tools/picture_gen/painters.h"
#include "tools/picture_gen/text.h"

namespace pg {
namespace {

constexpr float kPi = 3.14159265f;
const Rgb kPanel{12, 22, 16};      // a dark panel fill that is not see-through
const Rgb kGreen{60, 223, 52};     // the front end's text green
const Rgb kLine{90, 200, 110};     // frame lines
const Rgb kAmber{255, 180, 50};

std::string Fmt(const char* format, int value) {
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

TextStyle Style(int size, const Rgb& colour, Align align = Align::Left, int thickness = 7) {
  TextStyle s;
  s.size = size;
  s.colour = colour;
  s.align = align;
  s.thickness = thickness;
  return s;
}

// Text shrunk until it fits `width`.
void FitText(Canvas& c, int x, int y, const std::string& text, TextStyle st, int width) {
  while (st.size > 8 && TextWidth(text, st.size, st.thickness) > width) --st.size;
  Text(c, x, y, text, st);
}

// A framed panel: dark fill, a bright line with cut corners.
void Window(Canvas& c, int x, int y, int w, int h, const Rgb& line = kLine, float fill_alpha = 1) {
  const float k = 10;
  std::vector<float> outline{x + k, static_cast<float>(y), x + w - 1.f, static_cast<float>(y), x + w - 1.f, y + h - k,
                             x + w - k, y + h - 1.f, static_cast<float>(x), y + h - 1.f, static_cast<float>(x), y + k};
  c.Polygon(outline, kPanel, fill_alpha);
  for (size_t i = 0; i < outline.size(); i += 2) {
    const size_t j = (i + 2) % outline.size();
    c.Line(outline[i], outline[i + 1], outline[j], outline[j + 1], 1.5f, line);
  }
  c.Rect(x + 14, y + 3, std::min(60, w / 4), 3, line);
}

// ---- machine silhouettes, standing on (x, y), `size` pixels tall ----

struct Shape {
  std::vector<float> pts;  // in a 100-unit box, x centred, y up from the feet
  float shade;             // 1 lit, below 1 in shadow
};

std::vector<Shape> Walker(bool heavy, bool wings) {
  const float b = heavy ? 1.25f : 1.f;
  std::vector<Shape> s = {
      {{-22 * b, 0, -8 * b, 0, -10 * b, 22, -20 * b, 24}, 0.7f},               // left foot and shin
      {{8 * b, 0, 22 * b, 0, 20 * b, 24, 10 * b, 22}, 0.85f},                  // right foot and shin
      {{-20 * b, 24, -10 * b, 22, -8 * b, 46, -18 * b, 48}, 0.75f},            // left thigh
      {{10 * b, 22, 20 * b, 24, 18 * b, 48, 8 * b, 46}, 0.9f},                 // right thigh
      {{-16 * b, 46, 16 * b, 46, 14 * b, 56, -14 * b, 56}, 0.8f},              // waist
      {{-22 * b, 56, 22 * b, 56, 26 * b, 78, 14 * b, 86, -14 * b, 86, -26 * b, 78}, 1.f},  // body
      {{-6, 86, 6, 86, 5, 94, -5, 94}, 0.9f},                                  // head
      {{26 * b, 74, 34 * b, 76, 32 * b, 56, 26 * b, 56}, 0.85f},               // right arm
      {{26 * b, 58, 70, 62, 70, 58, 26 * b, 54}, 0.6f},                        // the gun
      {{-26 * b, 76, -34 * b, 78, -36 * b, 58, -28 * b, 58}, 0.7f},            // left arm
  };
  if (wings) {
    s.push_back({{-14, 80, -48, 96, -44, 88, -16, 72}, 0.65f});
    s.push_back({{14, 80, 48, 96, 44, 88, 16, 72}, 0.75f});
  }
  if (heavy) s.push_back({{-18, 86, -10, 98, 10, 98, 18, 86}, 0.6f});  // thruster pack
  return s;
}

std::vector<Shape> Quadruped() {
  return {
      {{-44, 0, -36, 0, -30, 30, -38, 32}, 0.7f}, {{-24, 0, -16, 0, -14, 30, -22, 32}, 0.8f},
      {{16, 0, 24, 0, 22, 32, 14, 30}, 0.8f},     {{36, 0, 44, 0, 38, 32, 30, 30}, 0.7f},
      {{-42, 30, 42, 30, 38, 52, -38, 52}, 1.f},  {{-14, 52, 14, 52, 12, 62, -12, 62}, 0.9f},
      {{10, 58, 58, 60, 58, 56, 10, 54}, 0.6f},
  };
}

std::vector<Shape> Helicopter() {
  return {
      {{-30, 20, 20, 16, 34, 26, 28, 40, -20, 42, -34, 34}, 1.f},
      {{-30, 32, -70, 36, -70, 30, -30, 26}, 0.8f},
      {{-72, 28, -66, 46, -62, 46, -66, 28}, 0.7f},
      {{-4, 42, 4, 42, 4, 48, -4, 48}, 0.8f},
      {{-70, 48, 70, 48, 70, 50, -70, 50}, 0.5f},
      {{-10, 22, 14, 22, 14, 18, -10, 18}, 0.6f},
      {{-20, 8, 14, 8, 14, 6, -20, 6}, 0.5f},
  };
}

std::vector<Shape> Carrier() {
  std::vector<Shape> s = {
      {{-60, 10, 60, 10, 56, 34, 40, 40, -52, 40, -60, 30}, 1.f},
      {{-20, 40, 20, 40, 16, 48, -16, 48}, 0.85f},
      {{10, 48, 12, 48, 30, 74, 28, 74}, 0.6f},
  };
  return s;
}

void Machine(Canvas& c, int kind, float x, float y, float size, const Scheme& scheme, std::uint32_t seed,
             bool flat = false, const Rgb& flat_colour = {}) {
  std::vector<Shape> shapes;
  switch (kind) {
    case 1: shapes = Walker(true, false); break;
    case 2: shapes = Helicopter(); break;
    case 3: shapes = Carrier(); break;
    case 4: shapes = Quadruped(); break;
    case 5: shapes = Walker(false, true); break;
    default: shapes = Walker(false, false); break;
  }
  const float k = size / 100.f;
  for (const Shape& s : shapes) {
    std::vector<float> pts;
    float minx = 1e9f, miny = 1e9f, maxx = -1e9f, maxy = -1e9f;
    for (size_t i = 0; i < s.pts.size(); i += 2) {
      pts.push_back(x + s.pts[i] * k);
      pts.push_back(y - s.pts[i + 1] * k);
      minx = std::min(minx, pts[i]);
      maxx = std::max(maxx, pts[i]);
      miny = std::min(miny, pts[i + 1]);
      maxy = std::max(maxy, pts[i + 1]);
    }
    if (flat) {
      c.Polygon(pts, flat_colour * s.shade);
      continue;
    }
    // The shape painted in the scheme: fill a mask, then colour its pixels.
    Canvas mask(static_cast<int>(maxx - minx) + 3, static_cast<int>(maxy - miny) + 3);
    std::vector<float> local = pts;
    for (size_t i = 0; i < local.size(); i += 2) {
      local[i] -= minx - 1;
      local[i + 1] -= miny - 1;
    }
    mask.Polygon(local, Rgb{255, 255, 255});
    for (int j = 0; j < mask.H(); ++j)
      for (int i = 0; i < mask.W(); ++i) {
        const float a = static_cast<float>(mask.At(i, j) & 255) / 255.f;
        if (a <= 0) continue;
        const int px = static_cast<int>(minx - 1) + i, py = static_cast<int>(miny - 1) + j;
        const float light = s.shade * (1.1f - 0.3f * static_cast<float>(j) / mask.H());
        c.Blend(px, py, SchemeColour(scheme, px * 100.f / size, py * 100.f / size, seed) * light, a);
      }
    // Panel lines.
    c.Line(pts[0], pts[1], pts[2], pts[3], 1, Rgb{20, 20, 20}, 0.5f);
  }
}

// ---- tiny pictograms ----

void Arrow(Canvas& c, float cx, float cy, float size, float angle, const Rgb& col) {
  auto p = [&](float ax, float ay) {
    return std::pair<float, float>{cx + (ax * std::cos(angle) - ay * std::sin(angle)) * size,
                                   cy + (ax * std::sin(angle) + ay * std::cos(angle)) * size};
  };
  const auto a = p(0, -1), b = p(0.8f, 0.1f), d = p(0.3f, 0.1f), e = p(0.3f, 1), f = p(-0.3f, 1), g = p(-0.3f, 0.1f),
             h = p(-0.8f, 0.1f);
  c.Polygon({a.first, a.second, b.first, b.second, d.first, d.second, e.first, e.second, f.first, f.second,
             g.first, g.second, h.first, h.second},
            col);
}

// ---- the pictures ----

struct Mission {
  const char* title;
  std::vector<const char*> lines;
};

// The game's own explanation texts, without the empty lines.
const Mission& MissionText(int m) {
  static const std::vector<Mission> kText = [] {
    std::vector<Mission> text;
    for (const CubMissionTextEntry& e : CubMissionText) {
      Mission mission{e.title, {}};
      for (const char* line : e.lines)
        if (line && *line) mission.lines.push_back(line);
      text.push_back(mission);
    }
    return text;
  }();
  return kText[static_cast<size_t>(std::clamp(m, 0, 14))];
}

// The operation's name and area, for the windows that name a mission.
const char* kAreas[15] = {"SIMULATOR",        "FUJI TRAINING AREA", "HOKKAIDO PLAINS",  "NIGHT RANGE",
                          "KYUSHU HIGHLANDS", "TOHOKU VALLEY",      "SNOWFIELD 7",      "YAKIMA RANGE",
                          "JUNGLE SECTOR",    "RIVER TOWN",         "DESERT TOWN",      "CENTRAL JAPAN",
                          "SURVIVAL ARENA",   "SURVIVAL HILLS",     "CRAB BEACH"};

std::string MissionName(int m) {
  if (m == 0) return "TUTORIAL";
  if (m > 11) return Fmt("SURVIVAL %d", m - 11);
  return Fmt("MISSION %02d", m);
}

Landscape MissionLook(int m) {
  Landscape l;
  l.skyTop = {70, 120, 190};
  l.skyHorizon = {170, 200, 225};
  l.haze = {190, 205, 215};
  l.hillFar = {130, 150, 170};
  l.hillNear = {58, 84, 50};
  if (m == 3 || m == 8) {
    l.skyTop = {6, 10, 26}; l.skyHorizon = {24, 34, 60}; l.haze = {30, 40, 60}; l.hillFar = {22, 28, 40};
    l.hillNear = {10, 14, 18}; l.night = true;
  } else if (m == 6 || m == 13) {
    l.skyTop = {80, 120, 180}; l.skyHorizon = {200, 215, 230}; l.haze = {210, 220, 230}; l.hillFar = {150, 160, 180};
    l.hillNear = {80, 90, 100}; l.snow = true;
  } else if (m == 7 || m == 10) {
    l.skyTop = {90, 140, 200}; l.skyHorizon = {220, 210, 190}; l.haze = {226, 214, 190}; l.hillFar = {200, 176, 140};
    l.hillNear = {170, 140, 100}; l.desert = true; l.city = m == 10;
  } else if (m == 9 || m == 5) {
    l.skyTop = {100, 104, 110}; l.skyHorizon = {150, 154, 158}; l.haze = {160, 162, 164}; l.hillFar = {110, 118, 122};
    l.hillNear = {50, 62, 52}; l.city = m == 9;
  } else if (m == 14 || m == 12) {
    l.skyTop = {60, 60, 110}; l.skyHorizon = {240, 150, 90}; l.haze = {250, 180, 120}; l.hillFar = {120, 90, 110};
    l.hillNear = {46, 40, 44};
  }
  return l;
}

// A scene with a machine in the foreground, for backgrounds and thumbnails.
void Scene(Canvas& c, int mission, int kind, std::uint32_t seed, float machine_x, float darken) {
  Landscape l = MissionLook(mission);
  l.horizon = 0.62f;
  PaintLandscape(c, l, seed, false);
  const float size = c.H() * 0.62f;
  Machine(c, kind, c.W() * machine_x, c.H() * 0.97f, size, SchemeOf(kind == 2 ? "ah64d" : "kerv_zuzi12", kind * 7),
          seed);
  if (darken > 0) c.Rect(0, 0, c.W(), c.H(), Rgb{4, 6, 10}, darken);
}

void Title(Canvas& c, bool logo) {
  Landscape l;
  l.skyTop = {24, 30, 64};
  l.skyHorizon = {240, 130, 70};
  l.haze = {250, 170, 100};
  l.hillFar = {110, 70, 90};
  l.hillNear = {30, 24, 32};
  l.horizon = logo ? 0.72f : 0.66f;
  PaintLandscape(c, l, HashText("title"), false);
  c.Glow(c.W() * 0.7f, c.H() * l.horizon, c.H() * 0.5f, Rgb{255, 210, 140}, 0.7f, 1.5f);  // the sun
  const Rgb dark{26, 20, 28};
  Machine(c, 0, c.W() * 0.26f, c.H() * 1.02f, c.H() * 0.8f, Scheme{}, 0, true, dark);
  Machine(c, 1, c.W() * 0.8f, c.H() * 1.04f, c.H() * 0.55f, Scheme{}, 0, true, dark * 1.4f);
  if (!logo) return;
  // Fade to black at the bottom, where the menu stands.
  for (int y = c.H() * 3 / 4; y < c.H(); ++y) c.Rect(0, y, c.W(), 1, Rgb{}, Smooth(0.75f, 1.f, static_cast<float>(y) / c.H()));
  TextStyle st = Style(88, {250, 240, 220}, Align::Centre, 9);
  st.outline = 3;
  st.outlineColour = {120, 30, 20};
  st.shadow = 5;
  st.shadowColour = {20, 10, 10};
  Text(c, c.W() / 2, 60, "TORVAX", st);
  Text(c, c.W() / 2, 168, "ARMORED WALKING MACHINE COMBAT SIMULATOR", Style(16, {255, 210, 150}, Align::Centre, 8));
  c.Rect(c.W() / 2 - 200, 194, 400, 2, Rgb{255, 160, 80});
}

void RecordBackground(Canvas& c, const Job& job) {
  const std::string b = job.Base();
  int mission = 1, kind = 0;
  if (b.find("survival") != std::string::npos) {
    mission = 12 + (job.Number() % 3);
    kind = job.Number() % 6;
  } else {
    const int n = job.Number();  // record_bg01a: 1 ..
    mission = n <= 4 ? n * 3 - 2 : 11;
    kind = n == 5 ? 4 : n == 6 ? 5 : (b[b.size() - 5] == 'b' ? 1 : 0);
  }
  Scene(c, mission, kind, HashText(job.key), b[b.size() - 5] == 'b' ? 0.3f : 0.7f, 0);
}

void MissionEntry(Canvas& c, int m) {
  Window(c, 0, 0, c.W(), c.H());
  Text(c, 14, 10, MissionName(m), Style(22, kGreen, Align::Left, 8));
  Canvas thumb(c.W() - 28, 150);
  Landscape l = MissionLook(m);
  l.horizon = 0.55f;
  PaintLandscape(thumb, l, HashText(kAreas[m]), false);
  c.Draw(thumb, 14, 42);
  c.Frame(14, 42, thumb.W(), thumb.H(), kLine);
  const char* labels[] = {"AREA", "TIME", "WEATHER", "THREAT"};
  const char* times[] = {"DAY", "DAY", "DAY", "NIGHT", "DAY", "DUSK", "DAY", "DAY", "NIGHT", "DAY", "DAY", "DAY", "---", "---", "---"};
  const char* weather[] = {"---", "CLEAR", "CLEAR", "CLEAR", "FOG", "RAIN", "SNOW", "CLEAR", "CLEAR", "RAIN", "DUST", "CLEAR", "---", "---", "---"};
  const std::string values[] = {kAreas[m], times[m], weather[m], m == 0 ? "NONE" : m < 5 ? "LOW" : m < 9 ? "MEDIUM" : "HIGH"};
  for (int k = 0; k < 4; ++k) {
    Text(c, 20, 204 + 24 * k, labels[k], Style(14, kLine));
    Text(c, 110, 204 + 24 * k, values[k], Style(14, {230, 240, 230}));
  }
}

void TadMap(Canvas& c, const Job& job) {
  const std::string b = job.Base();
  const int scale = job.Number();  // 10, 20, 40
  const float zoom = scale / 10.f;
  const std::uint32_t seed = HashText("tad");
  if (b.rfind("map", 0) == 0) {
    for (int y = 0; y < c.H(); ++y)
      for (int x = 0; x < c.W(); ++x) {
        const float wx = (x - 200) * zoom, wy = (y - 200) * zoom;
        const float h = Fbm(wx / 260.f + 10, wy / 260.f + 10, seed, 5);
        Rgb col = Mix(Rgb{10, 40, 16}, Rgb{40, 100, 40}, h);
        if (std::fmod(h * 16, 1.f) < 0.08f) col = col * 1.4f;  // contours
        c.Set(x, y, col);
      }
    return;
  }
  c.Fill(Rgb{});
  Random rnd(seed);
  if (b.find("city") != std::string::npos) {
    for (int k = 0; k < 6; ++k) {
      const float cx = 200 + rnd.Range(-600, 600) / zoom, cy = 200 + rnd.Range(-600, 600) / zoom;
      for (int i = 0; i < 12; ++i)
        c.Rect(static_cast<int>(cx + rnd.Range(-40, 40) / zoom), static_cast<int>(cy + rnd.Range(-40, 40) / zoom),
               std::max(2, static_cast<int>(14 / zoom)), std::max(2, static_cast<int>(10 / zoom)), Rgb{150, 150, 160});
    }
    return;
  }
  const bool express = b.find("exp") != std::string::npos;
  for (int k = 0; k < (express ? 2 : 6); ++k) {
    float x = 200 + rnd.Range(-800, 800) / zoom, y = -1000 / zoom;
    while (y < c.H() + 1000 / zoom) {
      const float nx = x + rnd.Range(-30, 30) / zoom, ny = y + 40 / zoom;
      c.Line(x, y, nx, ny, express ? 3.f : 1.5f, express ? Rgb{255, 160, 40} : Rgb{230, 220, 150});
      x = nx;
      y = ny;
    }
  }
}

void ColourPreview(Canvas& c, int number, bool automatic) {
  const int family = number / 100;
  const char* folders[] = {"kerv_zuzi12", "jagd_panther", "ah64d", "ccv_type82", "v19e1", "kerv_zuzi12"};
  const int kinds[] = {0, 1, 2, 3, 4, 5};
  const int texture = automatic ? (family == 1 ? 108 : family == 4 ? 413 : number) : number;
  const Scheme s = SchemeOf(folders[family], texture);
  c.Fill(Rgb{});
  const int px = 340, py = 60, pw = 280, ph = 360;
  c.Rect(px, py, pw, ph, Rgb{14, 18, 24});
  for (int y = py; y < py + ph; y += 20) c.Rect(px, y, pw, 1, Rgb{30, 40, 50});
  c.Clip(px, py, pw, ph);
  Machine(c, kinds[family], px + pw / 2.f, py + ph - 30.f, family == 2 || family == 3 ? 200 : 290, s,
          HashText(folders[family]) + static_cast<std::uint32_t>(texture));
  c.NoClip();
  // The scheme's swatches and name.
  const Rgb swatch[] = {s.base, s.second.r + s.second.g + s.second.b > 0 ? s.second : s.base * 0.8f, s.accent};
  for (int k = 0; k < 3; ++k) {
    c.Rect(px + 12 + k * 30, py + 12, 24, 16, swatch[k]);
    c.Frame(px + 12 + k * 30, py + 12, 24, 16, Rgb{200, 200, 200});
  }
  Text(c, px + pw - 12, py + 12, automatic ? "AUTO" : Fmt("COLOR %03d", number), Style(14, {220, 230, 240}, Align::Right));
}

void Emblem(Canvas& c, const Job& job) {
  const std::string b = job.Base();
  const int n = job.Number();
  // Grade by the number's last digit: 1 platinum, 2 gold, 3 silver, 4 bronze, 5 ...
  const Rgb metals[] = {{230, 232, 240}, {240, 200, 70}, {196, 200, 210}, {200, 130, 70}, {160, 190, 230}};
  const int grade = (std::max(1, n % 100) - 1) % 5;
  const Rgb metal = metals[grade];
  c.Fill(Rgb{});
  const float cx = job.w / 2.f, cy = job.h / 2.f;
  if (b.rfind("medal", 0) == 0) {
    // A ribbon and a star medal.
    const Rgb ribbon[] = {{40, 60, 160}, {160, 30, 40}, {30, 110, 60}, {120, 60, 130}};
    c.Polygon({cx - 14, 0, cx + 14, 0, cx + 10, job.h * 0.45f, cx - 10, job.h * 0.45f}, ribbon[grade % 4]);
    c.Rect(static_cast<int>(cx) - 3, 0, 6, static_cast<int>(job.h * 0.45f), Rgb{230, 230, 220});
    std::vector<float> star;
    for (int k = 0; k < 10; ++k) {
      const float a = -kPi / 2 + k * kPi / 5, r = k % 2 ? job.w * 0.16f : job.w * 0.36f;
      star.push_back(cx + std::cos(a) * r);
      star.push_back(job.h * 0.66f + std::sin(a) * r);
    }
    c.Polygon(star, metal);
    c.Disc(cx, job.h * 0.66f, job.w * 0.12f, metal * 0.75f);
    return;
  }
  if (b.rfind("badge", 0) == 0 || b.rfind("score", 0) == 0) {
    // Wings with a shield.
    for (int side = -1; side <= 1; side += 2)
      for (int k = 0; k < 4; ++k)
        c.Polygon({cx + side * 8.f, cy - 4 + k * 3.f, cx + side * (job.w * 0.48f - k * 5), cy - 8 + k * 5.f,
                   cx + side * (job.w * 0.44f - k * 5), cy - 4 + k * 5.f, cx + side * 8.f, cy + k * 3.f},
                  metal * (1 - k * 0.08f));
    c.Polygon({cx - 9, cy - 12, cx + 9, cy - 12, cx + 9, cy + 4, cx, cy + 13, cx - 9, cy + 4}, metal * 0.8f);
    if (b.rfind("score", 0) == 0) Text(c, static_cast<int>(cx), static_cast<int>(cy) - 8, Fmt("%d", n), Style(11, {40, 30, 20}, Align::Centre, 9));
    return;
  }
  if (b.rfind("speed", 0) == 0) {
    c.Disc(cx, cy, std::min(job.w, job.h) * 0.46f, metal * 0.7f);
    c.Disc(cx, cy, std::min(job.w, job.h) * 0.38f, metal);
    Arrow(c, cx, cy, std::min(job.w, job.h) * 0.3f, kPi / 2, Rgb{60, 40, 30});
    return;
  }
  // Skill and sortie ribbons: striped bars with a device.
  const std::uint32_t h = HashText(b);
  const Rgb stripes[] = {{180, 40, 40}, {40, 60, 160}, {230, 230, 220}, {40, 120, 60}, {220, 180, 40}, {120, 60, 130}};
  const int bars = 5;
  for (int k = 0; k < bars; ++k) {
    const Rgb col = stripes[(h >> (k * 3)) % 6];
    c.Rect(2 + k * (job.w - 4) / bars, 2, (job.w - 4) / bars + 1, job.h - 4, col);
  }
  c.Frame(1, 1, job.w - 2, job.h - 2, Rgb{60, 50, 30}, 1);
  if (b.rfind("sot", 0) == 0) {
    const int count = n % 100;
    for (int k = 0; k < count; ++k) c.Disc(job.w / 2.f + (k - (count - 1) / 2.f) * 9, cy, 3.5f, metals[1]);
  } else {
    c.Disc(cx, cy, job.h * 0.28f, metals[1]);
  }
}

// Captions of the ending and its credits.
// A width above 0 shrinks a line that would not fit in it.
void Caption(Canvas& c, const std::vector<std::string>& lines, int y, int size, const Rgb& colour, Align align = Align::Centre,
             int x = 320, int width = 0) {
  for (size_t k = 0; k < lines.size(); ++k) {
    TextStyle st = Style(size, colour, align, 7);
    st.outline = 1;
    st.outlineColour = {20, 20, 24};
    const int line_y = y + static_cast<int>(k) * (size + size / 2);
    if (width > 0) {
      FitText(c, x, line_y, lines[k], st, width);
    } else {
      Text(c, x, line_y, lines[k], st);
    }
  }
}

// The credit pictures and the roll are on screen together for the whole roll,
// the roll climbing through every row: each keeps to its own column, the
// pictures' names to the left, the roll to the right.
constexpr int kCreditCardLeft = 40, kCreditCardWidth = 260;
constexpr int kCreditRollCentre = 472, kCreditRollWidth = 260;

const std::vector<std::vector<std::string>>& CreditPages() {
  static const std::vector<std::vector<std::string>> pages = {
      {"GAME DESIGN", "TORVAX DEVELOPMENT TEAM"},
      {"PROGRAMMING", "ENGINE AND SIMULATION", "TORVAX DEVELOPMENT TEAM"},
      {"MACHINE DESIGN", "TYPE-12  JAGDPANTHER  ZO-1", "V19E1  CCV TYPE-82"},
      {"TEXTURES AND PICTURES", "PAINTED BY CODE"},
      {"SOUND EFFECTS", "SYNTHESISED"},
      {"MISSION DESIGN", "SCENARIO SCRIPTING"},
      {"TESTING", "EVERY PILOT WHO FLEW"},
      {"SPECIAL THANKS", "THE PLAYERS"},
      {"TORVAX", "COMBAT SIMULATOR"},
  };
  return pages;
}

// The tutorial's help pages stand on the bottom edge of the screen (the HUD
// aligns them there) beside or over the caption box, which starts 99 rows
// above that edge. The page itself fills only its top rows and leaves the rest
// see-through, so the caption box and what lies under it stay clear. No key is
// painted: a picture made at build time cannot know the player's assignment,
// so the HUD draws the bound key in the top right corner, beside the title.
constexpr int kHelpPageRows = 92;

// The DLS map lesson's page is the exception: it shares the screen with the
// checklist strips and the command menu that opens at the map's cursor, right
// of it. So it stands in the bottom left corner under the strips, left of the
// caption box (the lesson places it at x 4): 150 by 76 pixels.
constexpr int kDlsPageWidth = 150, kDlsPageRows = 76;

void HelpPage(Canvas& c, const std::string& topic) {
  struct Help {
    const char* key;
    const char* title;
    std::vector<const char*> lines;
  };
  static const std::vector<Help> kHelp = {
      {"look", "LOOK", {"マウスで視点を動かします。", "MOVE THE MOUSE TO LOOK AROUND."}},
      {"move", "MOVE", {"前後左右キーで移動します。", "FORWARD / BACK / SLIDE KEYS TO WALK."}},
      {"jump", "JUMP", {"ジャンプキーで跳躍します。", "PRESS JUMP TO BOOST INTO THE AIR."}},
      {"attack", "ATTACK", {"目標を捉えて射撃します。", "AIM AT THE TARGET AND FIRE."}},
      {"wp", "WAYPOINT", {"ウェイポイントへ向かいます。", "FOLLOW THE WAYPOINT MARKERS."}},
      {"supply", "SUPPLY", {"補給ヘリの下で弾薬を補給します。", "STAND UNDER THE SUPPLY HELICOPTER."}},
      {"long_missile", "LONG RANGE MISSILE", {"長距離ミサイルを誘導します。", "LOCK ON AND GUIDE THE MISSILE."}},
      {"camera", "CAMERA", {"カメラを切り替えます。", "SWITCH THE CAMERA VIEW."}},
      {"dls", "DLS MAP", {"僚機の目で地図を操作します。", "WORK THE MAP, THEN CLOSE IT."}},
      {"support", "SUPPORT", {"支援攻撃を要請します。", "CALL IN SUPPORT FIRE."}},
      {"smoke", "SMOKE", {"煙幕を展開します。", "DEPLOY A SMOKE SCREEN."}},
      {"frare", "FLARE", {"フレアでミサイルを回避します。", "DROP FLARES AGAINST MISSILES."}},
      {"ccv_ui", "CCV CONTROL", {"指揮通信車の画面です。", "THE COMMAND VEHICLE'S DISPLAYS."}},
      {"ccv_dls", "CCV DLS", {"部隊全体を指揮します。", "COMMAND THE WHOLE UNIT."}},
      {"jump_check", "JUMP CHECK", {"ジャンプを試してください。", "TRY A JUMP NOW."}},
      // Shown by the lesson that asks for a target designated and held.
      {"missile_check", "TARGET DESIGNATION", {"レーダーで目標を指示し、保持します。", "DESIGNATE THE TARGET BY RADAR, HOLD IT."}},
  };
  for (const Help& h : kHelp)
    if (topic == h.key) {
      if (topic == "dls") {
        const int top = c.H() - kDlsPageRows - 2;
        Window(c, 0, top, kDlsPageWidth, kDlsPageRows);
        Text(c, 12, top + 7, h.title, Style(15, kGreen, Align::Left, 8));
        c.Rect(12, top + 27, kDlsPageWidth - 24, 1, kLine);
        for (size_t k = 0; k < h.lines.size(); ++k)
          FitText(c, 12, top + 33 + static_cast<int>(k) * 19, h.lines[k], Style(12, {230, 240, 230}),
                  kDlsPageWidth - 22);
        return;
      }
      Window(c, 0, 0, c.W(), kHelpPageRows);
      Text(c, 14, 8, h.title, Style(18, kGreen, Align::Left, 8));
      c.Rect(14, 32, c.W() - 28, 1, kLine);
      for (size_t k = 0; k < h.lines.size(); ++k)
        FitText(c, 16, 40 + static_cast<int>(k) * 22, h.lines[k], Style(13, {230, 240, 230}), c.W() - 32);
      return;
    }
}

// The DLS map lesson's checks, one strip each: zoom, rotate, pan, close. The
// HUD stands the strips on the screen's bottom edge in this order, each 50
// rows shorter than the one before, so each shows only its top 50 rows above
// the next: a strip paints its own check there (frame 0 open, frame 1 done)
// and leaves the rest see-through, which keeps the caption box clear too.
// Each strip names its check and, on its second line, its control: the HUD
// writes the player's keys there for zoom, rotate and pan. Closing is the
// right button's menu row, painted, and a third line where the HUD writes
// the player's fire control, which chooses the row; the last strip has the
// rows for it down to the help page under it.
void Checklist(Canvas& c, int check, int frame_w) {
  struct Check {
    const char* name;
    const char* control;  // painted; nullptr where the HUD names the keys
  };
  static const Check kChecks[] = {{"ZOOM  拡大・縮小", nullptr},
                                  {"ROTATE  回転", nullptr},
                                  {"PAN  移動", nullptr},
                                  {"CLOSE  閉じる", "RIGHT BUTTON > DLS map ON/OFF"}};
  const Check& k = kChecks[check];
  const bool menu = k.control != nullptr;
  const int band = menu ? 50 : 46;
  const int title = menu ? 3 : 5;
  for (int f = 0; f < 2; ++f) {
    const int x = f * frame_w;
    const bool done = f == 1;
    c.Clip(x, 0, frame_w, band);
    Window(c, x, 0, frame_w, band, done ? kAmber : kLine);
    if (done) c.Rect(x + 4, 8, frame_w - 8, band - 14, Rgb{70, 52, 14});
    // The tick box: an open frame, or filled and ticked when done.
    c.Rect(x + 10, 12, 22, 22, done ? kAmber : kPanel);
    c.Frame(x + 10, 12, 22, 22, done ? Rgb{255, 230, 160} : kLine, 2);
    if (done) {
      c.Line(x + 14.f, 23.f, x + 20.f, 30.f, 4, Rgb{20, 16, 8});
      c.Line(x + 20.f, 30.f, x + 30.f, 14.f, 4, Rgb{20, 16, 8});
    }
    const Rgb ink = done ? Rgb{255, 236, 190} : Rgb{230, 240, 230};
    FitText(c, x + 40, title, k.name, Style(14, ink, Align::Left, 8), frame_w - 84);
    if (done) Text(c, x + frame_w - 8, 7, "DONE", Style(11, kAmber, Align::Right));
    if (menu)
      FitText(c, x + 40, 19, k.control, Style(11, done ? kAmber : Rgb{150, 225, 160}), frame_w - 46);
    c.NoClip();
  }
}

void Banner(Canvas& c, const std::string& text, const Rgb& colour) {
  const int h = c.H();
  c.GradientH(0, h / 4, c.W() / 2, h / 2, Rgb{}, colour * 0.25f);
  c.GradientH(c.W() / 2, h / 4, c.W() / 2, h / 2, colour * 0.25f, Rgb{});
  c.Rect(40, h / 4, c.W() - 80, 2, colour);
  c.Rect(40, h * 3 / 4 - 2, c.W() - 80, 2, colour);
  TextStyle st = Style(h / 3, colour, Align::Centre, 9);
  st.outline = 2;
  st.outlineColour = colour * 0.3f;
  FitText(c, c.W() / 2, h / 2 - h / 6 - 2, text, st, c.W() - 100);
}

void Metal(Canvas& c, bool punched) {
  const std::uint32_t seed = HashText(punched ? "punch" : "step");
  if (punched) {
    // The settings page lies on it in the screen's fixed colours: white
    // titles and keys, the pink value and "<-" of the cursor's row, dark red
    // values of the other rows. Pink needs a plate no lighter than relative
    // luminance 0.19 to read at 3:1, dark red one no darker than that, so the
    // plate sits a little below it (about 0.165: pink 3.3:1, dark red 2.7:1,
    // white 4.9:1), and its dimples are shallow and only darker, never lit.
    // The grey of the values not chosen is near the plate in luminance: a
    // steel blue plate keeps it apart by its colour.
    for (int y = 0; y < c.H(); ++y)
      for (int x = 0; x < c.W(); ++x) {
        const float k = 0.985f + Noise(x / 60.f, y / 1.5f, seed) * 0.03f;
        c.Set(x, y, Rgb{80, 116, 150} * k);
      }
    for (int y = 12; y < c.H(); y += 16)
      for (int x = ((y / 16) % 2) * 8 + 8; x < c.W(); x += 16) c.Disc(x + 0.5f, y + 0.5f, 4.5f, Rgb{74, 108, 140});
    return;
  }
  // The special options show this plate at brightness 150 and write their
  // rows on it in dark grey, with the cursor's row in pink: shown, it must sit
  // near grey 110, light enough for the grey rows and dark enough for the
  // pink one. The treads are shallow so no letter falls into a dark groove.
  for (int y = 0; y < c.H(); ++y)
    for (int x = 0; x < c.W(); ++x) {
      const float brush = Noise(x / 60.f, y / 1.5f, seed) * 0.08f;
      c.Set(x, y, Grey(184 * (0.96f + brush)));
    }
  {
    for (int y = 0; y < c.H(); y += 24)
      for (int x = 0; x < c.W(); x += 24) {
        const bool turn = ((x + y) / 24) % 2;
        const float cx = x + 12.f, cy = y + 12.f;
        const float dx = turn ? 6.f : 2.f, dy = turn ? 2.f : 6.f;
        c.Line(cx - dx, cy - dy, cx + dx, cy + dy, 3.5f, Grey(214));
        c.Line(cx - dx + 1, cy - dy + 1, cx + dx + 1, cy + dy + 1, 1.5f, Grey(150));
      }
  }
}

void Compass(Canvas& c) {
  const float cx = c.W() / 2.f, cy = c.H() / 2.f, r = c.W() * 0.44f;
  c.Disc(cx, cy, r, kPanel);
  c.Ring(cx, cy, r, 2, kLine);
  for (int k = 0; k < 36; ++k) {
    const float a = k * 10 * kPi / 180, r0 = r * (k % 9 == 0 ? 0.72f : 0.86f);
    c.Line(cx + std::sin(a) * r0, cy - std::cos(a) * r0, cx + std::sin(a) * r, cy - std::cos(a) * r, 1, kLine);
  }
  c.Polygon({cx, cy - r * 0.7f, cx + r * 0.14f, cy, cx, cy + r * 0.1f, cx - r * 0.14f, cy}, Rgb{230, 60, 40});
  Text(c, static_cast<int>(cx), static_cast<int>(cy - r * 0.95f), "N", Style(14, {250, 250, 250}, Align::Centre, 8));
}

// The V19E1's wingman command sheet: up advance, left hold, right charge, and
// the three formations of the down arm (pairs, line abreast, echelon).
void Command(Canvas& c) {
  const char* names[] = {"ADVANCE", "", "HOLD", "CHARGE", "PAIRS", "LINE", "ECHELON", ""};
  for (int k = 0; k < 8; ++k) {
    if (names[k][0] == '\0') continue;  // tiles 1 and 7 are not used
    const int x = (k % 4) * 60, y = (k / 4) * 60;
    c.Rect(x + 2, y + 2, 56, 56, kPanel);
    c.Frame(x + 2, y + 2, 56, 56, kLine);
    const float cx = x + 30.f, cy = y + 24.f;
    auto dot = [&](float dx, float dy, Rgb colour) { c.Disc(cx + dx, cy + dy, 3, colour); };
    switch (k) {
      case 0: Arrow(c, cx, cy, 12, 0, kGreen); break;
      case 2: c.Rect(static_cast<int>(cx) - 9, static_cast<int>(cy) - 9, 7, 18, kGreen); c.Rect(static_cast<int>(cx) + 2, static_cast<int>(cy) - 9, 7, 18, kGreen); break;
      case 3: Arrow(c, cx, cy - 5, 8, 0, kAmber); Arrow(c, cx, cy + 7, 8, 0, kAmber); break;
      case 4:  // pairs to both sides and behind
        dot(0, -10, kAmber);
        for (int n = 1; n <= 2; ++n) { dot(-8.f * n, -10 + 8.f * n, kGreen); dot(8.f * n, -10 + 8.f * n, kGreen); }
        break;
      case 5:  // line abreast
        dot(0, -4, kAmber);
        for (int n = 1; n <= 2; ++n) { dot(-8.f * n, 4, kGreen); dot(8.f * n, 4, kGreen); }
        break;
      default:  // echelon
        dot(8, -10, kAmber);
        for (int n = 1; n <= 3; ++n) dot(8 - 7.f * n, -10 + 7.f * n, kGreen);
        break;
    }
    Text(c, x + 30, y + 40, names[k], Style(10, {220, 230, 220}, Align::Centre));
  }
}

void DlsFrames(Canvas& c) {
  const Rgb states[] = {{80, 230, 90}, {230, 220, 60}, {250, 140, 40}, {250, 50, 40}};
  for (int k = 0; k < 4; ++k) {
    const int x = k * 150;
    c.Clip(x, 0, 150, 220);
    c.Frame(x + 3, 8, 144, 208, states[k], 2);
    for (int s = 0; s < 4; ++s) {  // corner brackets
      const int bx = x + (s % 2 ? 131 : 1), by = s / 2 ? 200 : 6;
      c.Rect(bx, by, 18, 4, states[k]);
      c.Rect(bx + (s % 2 ? 14 : 0), by + (s / 2 ? -10 : 0), 4, 14, states[k]);
    }
    c.Rect(x + 10, 0, 40, 10, kPanel);
    Text(c, x + 14, -1, "DLS", Style(10, states[k], Align::Left, 8));
    c.NoClip();
  }
}

void Telop(Canvas& c, int n) {
  static const std::vector<std::vector<std::string>> kTelops = {
      {"作戦終了。", "OPERATION COMPLETE."},
      {"敵の侵攻は食い止められた。", "THE ENEMY ADVANCE HAS BEEN HALTED."},
      {"多くの機体が、", "この地で役目を終えた。", "MANY MACHINES ENDED THEIR SERVICE HERE."},
      {"歩行戦闘車の時代は、", "まだ始まったばかりである。", "THE AGE OF WALKING MACHINES HAS ONLY BEGUN."},
      {"パイロット達は、", "次の戦場へ向かう。", "THE PILOTS MOVE ON TO THE NEXT FIELD."},
      {"そして、", "AND SO..."},
      {"TORVAX", "", "ありがとうございました。", "", "THANK YOU FOR PLAYING.", "", "", "この物語は", "フィクションです。",
       "", "ALL EVENTS AND UNITS ARE FICTIONAL."},
  };
  const auto& lines = kTelops[static_cast<size_t>(std::clamp(n - 1, 0, 6))];
  const int size = 22;
  const int block = static_cast<int>(lines.size()) * (size + size / 2);
  Caption(c, lines, (c.H() - block) / 2, size, {240, 240, 235});
}

void Roll(Canvas& c) {
  int y = 40;
  const auto& pages = CreditPages();
  for (const auto& page : pages) {
    Caption(c, {page[0]}, y, 20, {255, 200, 120}, Align::Centre, kCreditRollCentre, kCreditRollWidth);
    y += 40;
    for (size_t k = 1; k < page.size(); ++k) {
      Caption(c, {page[k]}, y, 16, {235, 235, 230}, Align::Centre, kCreditRollCentre, kCreditRollWidth);
      y += 28;
    }
    y += 50;
  }
  Caption(c, {"TORVAX SIMULATOR  v1.0.5"}, c.H() - 80, 18, {200, 200, 255}, Align::Centre, kCreditRollCentre,
          kCreditRollWidth);
}

void Popup(Canvas& c, int mission, int which) {
  const int frames = c.W() / 640;
  for (int f = 0; f < frames; ++f) {
    const int ox = f * 640;
    c.Clip(ox, 0, 640, 480);
    if (which == 1) {
      Window(c, ox + kSelectPopupLeft, 40, 240, 150);
      Text(c, ox + 394, 52, MissionName(mission), Style(18, kGreen, Align::Left, 8));
      Text(c, ox + 394, 80, kAreas[mission], Style(13, {230, 240, 230}));
      Text(c, ox + 394, 104, mission == 0 ? "TRAINING" : mission > 11 ? "ENDLESS WAVES" : "ENEMY FORCES CONFIRMED", Style(12, kAmber));
      // A blinking cursor: every second frame.
      if (f % 2 == 0) c.Rect(ox + 394, 160, 10, 14, kGreen);
    } else {
      Window(c, ox + kSelectPopupLeft, 210, 240, 120);
      Canvas thumb(212, 80);
      Landscape l = MissionLook(mission);
      PaintLandscape(thumb, l, HashText(kAreas[mission]), false);
      c.Draw(thumb, ox + 394, 236);
      c.Frame(ox + 394, 236, 212, 80, kLine);
      if (f % 2 == 0) c.Ring(ox + 500.f, 276, 16, 2, Rgb{255, 80, 60});
    }
    c.NoClip();
  }
}

}  // namespace

std::vector<SceneEntry> ScenePictures() {
  std::vector<SceneEntry> e = {
      {"./Res/images/title.bmp", 640, 320, "title picture with the logo, black around"},
      {"./Res/texture/range_sign.bmp", 256, 128, "the training ground's animated sign, 4 x 2 frames of 64"},
      {"./Res/images/title_nologo.bmp", 640, 480, "title picture without the logo"},
      {"./Res/images/result_bg.jpg", 640, 480, "result background"},
      {"./Res/gui/special_popup.bmp", 540, 240, "unlock popup window"},
      {"./res/gui/punchmetal.bmp", 640, 480, "settings background"},
      {"./res/gui/stepmetal.bmp", 640, 480, "special options plate"},
      {"./Res/gui/lock.bmp", 16, 16, "lock icon"},
      {"./res/gui/color/color_select_box_on.bmp", 640, 480, "preview frame, unlocked"},
      {"./res/gui/color/color_select_box_off.bmp", 640, 480, "preview frame, locked"},
      {"./Res/gui/mission_select_exp_win.png", 596, 118, "mission explanation window"},
      {"./Res/gui/up_arrow.png", 24, 18, "scroll arrow"},
      {"./Res/gui/down_arrow.png", 24, 18, "scroll arrow"},
      {"./res/gui/mission_select_back.bmp", 640, 480, "mission select frame over the backdrop"},
      {"./Res/gui/briefing_exp_win_start.bmp", 640, 480, "briefing map page frame"},
      {"./Res/gui/briefing_compass.bmp", 100, 100, "briefing compass"},
      {"./Res/gui/briefing_exp_win_up.bmp", 640, 480, "briefing text scroll-up mark"},
      {"./Res/gui/briefing_exp_win_dwn.bmp", 640, 480, "briefing text scroll-down mark"},
      {"./Res/gui/damage_alert.png", 320, 64, "damage alert"},
      {"./Res/gui/mission complete.png", 640, 120, "outcome banner"},
      {"./Res/gui/mission incomplete.png", 640, 120, "outcome banner"},
      {"./Res/gui/over time limit.png", 640, 120, "outcome banner"},
      {"./Res/gui/youve left combat area.png", 640, 120, "outcome banner"},
      {"./Res/gui/all systems broken down.png", 640, 120, "outcome banner"},
      {"./Res/gui/camera_feathering.png", 640, 480, "zoom vignette"},
      {"./Res/gui/missile_alert.png", 128, 26, "missile alert, two frames"},
      {"./Res/gui/missile_guide.png", 64, 48, "missile guidance marks, three frames"},
      {"./Res/gui/help_check_dls1.png", 400, 280, "check list, two frames"},
      {"./Res/gui/help_check_dls2.png", 400, 230, "check list, two frames"},
      {"./Res/gui/help_check_dls3.png", 400, 180, "check list, two frames"},
      {"./Res/gui/help_check_dls4.png", 400, 130, "check list, two frames"},
      {"./Res/gui/DLS.png", 600, 220, "DLS panel frames by damage"},
      {"./Res/gui/scan_line.png", 640, 32, "remote view noise lines"},
      {"./Res/gui/tws.png", 400, 400, "threat bearing marker"},
      {"./Res/gui/next_message.png", 14, 10, "next message mark"},
      {"./Res/gui/v19e1command.bmp", 240, 120, "wingman command icons"},
      {"./res/gui/switch_cr.bmp", 128, 128, "start-up hint ring"},
      {"./res/gui/switch_ar.bmp", 64, 64, "start-up hint arrow"},
      {"./res/texture/cockpit_main_mnt.bmp", 640, 480, "head camera picture"},
      {"./res/texture/cockpit_main_mnt_pinto.bmp", 640, 480, "head camera picture out of focus"},
      {"./res/texture/color_bar.bmp", 400, 400, "colour bars"},
      {"./Res/texture/boot/cockpit/on-day.bmp", 192, 136, "annunciator lamps, day"},
      {"./Res/texture/boot/cockpit/on-night.bmp", 192, 136, "annunciator lamps, night"},
      {"./Res/texture/boot/cockpit/blue/on-day_b.bmp", 192, 136, "annunciator lamps, day, blue set"},
      {"./Res/texture/boot/cockpit/blue/on-night_b.bmp", 192, 136, "annunciator lamps, night, blue set"},
      {"./Res/texture/boot/cockpit/zuzi12_icon_lamp.bmp", 64, 64, "the Type-12 icon lamp"},
      {"./res/texture/radar_gm_image.bmp", 400, 400, "ground-map radar picture"},
      {"./res/texture/radar_gm_mask.bmp", 1000, 1000, "radar sector mask"},
      {"./res/gui/replay_bg01.bmp", 640, 480, "replay list background"},
      {"./res/gui/replay_bg02.bmp", 640, 480, "replay uploads background"},
      {"./res/gui/replay_bg03.bmp", 640, 480, "replay server background"},
      {"./res/gui/replay_bg04.bmp", 640, 480, "online panel background"},
      {"./res/gui/replay_frame01.bmp", 540, 300, "online panel frame"},
      {"./res/gui/ff.bmp", 56, 24, "fast forward mark"},
      {"./res/gui/ff2.bmp", 56, 24, "faster forward mark"},
      {"./Res/eddemo/credit.bmp", 640, 1500, "credit roll"},
      {"./Res/eddemo/end.bmp", 640, 480, "closing picture"},
  };
  for (const char* topic : {"attack", "camera", "ccv_dls", "ccv_ui", "dls", "frare", "jump", "jump_check",
                            "long_missile", "look", "missile_check", "move", "smoke", "supply", "support", "wp"})
    e.push_back({std::string("./Res/gui/help_") + topic + ".png", 300, 170, "tutorial help page"});
  for (int n = 1; n <= 7; ++n) e.push_back({Fmt("./Res/eddemo/telop%02d.bmp", n), 640, n == 7 ? 900 : 480, "ending caption"});
  for (const auto& [letter, count] : std::vector<std::pair<char, int>>{{'a', 8}, {'b', 9}, {'c', 8}, {'d', 8}})
    for (int n = 1; n <= count; ++n) e.push_back({std::string("./Res/eddemo/credit_") + letter + Fmt("%02d.bmp", n), 640, 480, "credit caption"});
  for (const char* r : {"01a", "01b", "02a", "02b", "03a", "03b", "04a", "04b"})
    e.push_back({std::string("./Res/images/record_bg") + r + ".jpg", 640, 480, "score records background"});
  e.push_back({"./Res/images/record_bg05.jpg", 640, 480, "score records background"});
  e.push_back({"./Res/images/record_bg06.jpg", 640, 480, "score records background"});
  for (int n = 1; n <= 5; ++n) e.push_back({Fmt("./Res/images/record_survival%02d.jpg", n), 640, 480, "score records background"});
  for (int m = 0; m <= 14; ++m) {
    e.push_back({Fmt("./Res/gui/mission_select_left_win_%02d.bmp", m), kSelectEntryRight - 22, 310, "mission entry window"});
    e.push_back({Fmt("./Res/gui/world_map_tex%02d.bmp", m), 1536, 768, "mission world map"});
    e.push_back({Fmt("./Res/gui/mission_select_popup1_%02d.bmp", m), 1280, 480, "mission popup, two frames"});
    e.push_back({Fmt("./Res/gui/mission_select_popup2_%02d.bmp", m), 1280, 480, "mission popup, two frames"});
    e.push_back({Fmt("./Res/gui/briefing_map_%02d.bmp", m), 640, 480, "briefing map"});
    e.push_back({Fmt("./Res/gui/briefing_map_fade_%02d.bmp", m), 640, 480, "briefing map frame"});
    e.push_back({Fmt("./Res/gui/briefing_exp_win_m%02d.bmp", m), 640, 480, "briefing mission window"});
    const int lines = static_cast<int>(MissionText(m).lines.size());
    // The text ends 6 rows below its last line (16 high, every 25 from row
    // 36): the scene scrolls by the picture's height, so no empty rows may
    // hang below the text for it to scroll to.
    e.push_back({Fmt("./Res/gui/briefing_exp_text_m%02d.bmp", m), 570, std::max(110, 33 + 25 * lines), "briefing text"});
    e.push_back({Fmt("./Res/gui/Narration%02d.bmp", m), 570, 420, "briefing narration"});
    e.push_back({Fmt("./Res/gui/dls_map_detail%02d.bmp", m), 256, 256, "DLS map of the mission"});
  }
  for (int n : {10, 20, 40}) {
    e.push_back({Fmt("./res/texture/boot/mfd/map/map%d.bmp", n), 400, 400, "TAD map"});
    for (const char* layer : {"road", "exp", "city"})
      e.push_back({Fmt("./res/texture/boot/mfd/map/%d_", n) + layer + ".bmp", 400, 400, "TAD map layer"});
  }
  // The emblems of the score scene: medals, badges, speed, skill and service awards.
  for (const char* name : {"medal01s", "medal02a", "medal03b", "medal04c"}) e.push_back({std::string("./Res/gui/emblem/") + name + ".bmp", 54, 60, "medal"});
  for (int n = 1; n <= 4; ++n) e.push_back({Fmt("./Res/gui/emblem/badge%02d.bmp", n), 78, 32, "badge"});
  for (int n = 1; n <= 4; ++n) e.push_back({Fmt("./Res/gui/emblem/speed%02d.bmp", n), 48, 34, "speed badge"});
  for (int n = 1; n <= 24; ++n) e.push_back({Fmt("./Res/gui/emblem/skill%02d.bmp", n), 72, 26, "skill ribbon"});
  for (int n = 1; n <= 3; ++n) e.push_back({Fmt("./Res/gui/emblem/score%02d.bmp", n), 78, 38, "service award"});
  for (int k = 1; k <= 6; ++k)
    for (int n = 1; n <= 5; ++n) e.push_back({Fmt("./Res/gui/emblem/sot%02d", k) + Fmt("%02d.bmp", n), 72, 38, "sortie award"});
  // Colour-scheme previews of the special options.
  auto preview = [&](int n) { e.push_back({Fmt("./res/gui/color/color_select%03d.bmp", n), 640, 480, "colour preview"}); };
  for (int base : {0, 100, 200, 400, 500}) e.push_back({Fmt("./res/gui/color/color_select%03d_auto.bmp", base), 640, 480, "colour preview"});
  for (int n = 0; n <= 34; ++n) preview(n);
  for (int n = 100; n <= 119; ++n) preview(n);
  for (int n = 200; n <= 212; ++n) preview(n);
  preview(300);
  for (int n = 400; n <= 425; ++n) preview(n);
  for (int n = 500; n <= 509; ++n) preview(n);
  return e;
}

bool PaintInterface(const Job& job, Canvas& c) {
  const std::string b = job.Base();
  const std::string folder = job.Folder();
  const std::uint32_t seed = HashText(job.key);
  const int n = job.Number();
  c.Fill(Rgb{});
  if (b == "title.bmp" || b == "title_nologo.bmp") {
    Title(c, b == "title.bmp");
    return true;
  }
  if (b == "result_bg.jpg") {
    Scene(c, 11, 0, seed, 0.75f, 0.35f);
    return true;
  }
  if (b.rfind("record_", 0) == 0) {
    RecordBackground(c, job);
    return true;
  }
  if (b == "special_popup.bmp") {
    Window(c, 0, 0, job.w, job.h, kAmber);
    return true;
  }
  if (b == "punchmetal.bmp" || b == "stepmetal.bmp") {
    Metal(c, b == "punchmetal.bmp");
    return true;
  }
  if (b == "lock.bmp") {
    c.Ring(8, 6, 4, 2, Rgb{200, 200, 190});
    c.Rect(2, 7, 12, 8, Rgb{220, 180, 60});
    c.Rect(7, 9, 2, 4, Rgb{60, 40, 20});
    return true;
  }
  if (b.rfind("color_select_box", 0) == 0) {
    const bool on = b.find("_on") != std::string::npos;
    const Rgb line = on ? kLine : Rgb{120, 60, 60};
    c.Frame(334, 54, 292, 372, line, 2);
    c.Rect(334, 426, 120, 16, on ? kPanel : Rgb{40, 16, 16});
    Text(c, 340, 427, on ? "PREVIEW" : "LOCKED", Style(12, line));
    return true;
  }
  if (b.rfind("color_select", 0) == 0) {
    ColourPreview(c, n, b.find("_auto") != std::string::npos);
    return true;
  }
  if (b == "mission_select_exp_win.png") {
    Window(c, 0, 0, job.w, job.h);
    return true;
  }
  if (b == "up_arrow.png" || b == "down_arrow.png") {
    const bool up = b == "up_arrow.png";
    c.Polygon(up ? std::vector<float>{12, 1, 23, 17, 1, 17} : std::vector<float>{1, 1, 23, 1, 12, 17}, kGreen);
    return true;
  }
  if (b == "mission_select_back.bmp") {
    // Chrome over the turning backdrop: brackets, a title bar and scale marks.
    c.Rect(0, 0, 640, 14, kPanel);
    Text(c, 630, 0, "MISSION SELECT", Style(12, kGreen, Align::Right, 8));
    for (int s = 0; s < 4; ++s) {
      const int x = s % 2 ? 600 : 8, y = s / 2 ? 450 : 20;
      c.Rect(x, y, 32, 2, kLine);
      c.Rect(x + (s % 2 ? 30 : 0), y + (s / 2 ? -28 : 0), 2, 30, kLine);
    }
    for (int y = 60; y < 340; y += 20) c.Rect(624, y, y % 100 == 0 ? 12 : 6, 1, kLine);
    return true;
  }
  if (b.rfind("mission_select_left_win_", 0) == 0) {
    MissionEntry(c, n);
    return true;
  }
  if (b.rfind("mission_select_popup", 0) == 0) {
    // "mission_select_popup1_05": the popup kind, then the mission.
    Popup(c, n, b[20] == '1' ? 1 : 2);
    return true;
  }
  if (b.rfind("briefing_map_fade_", 0) == 0) {
    for (int y = 0; y < job.h; ++y)
      for (int x = 0; x < job.w; ++x) {
        const float dx = (x - 320.f) / 320, dy = (y - 240.f) / 240;
        // Drawn with black as see-through, so the fade is a stipple: ever more
        // dark dots towards the rim.
        static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
        const float v = Smooth(0.7f, 1.3f, std::sqrt(dx * dx + dy * dy));
        if (v * 16 > kBayer[y % 4][x % 4] + 0.5f) c.Set(x, y, Grey(10));
      }
    // Title and area on a plate: the map under them may be bright.
    const std::string title = MissionName(n) + "  BRIEFING";
    const int w = std::max(TextWidth(title, 20, 8), TextWidth(kAreas[n], 14, 7)) + 16;
    c.Rect(16, 14, w, 52, kPanel);
    Text(c, 24, 20, title, Style(20, kGreen, Align::Left, 8));
    Text(c, 24, 46, kAreas[n], Style(14, kLine));
    return true;
  }
  if (b.rfind("briefing_map_", 0) == 0) {
    Canvas map(512, 512);
    Job j = job;
    j.key = Fmt("res/gui/briefing_detail_map_%02d.bmp", n);
    j.w = j.h = 512;
    PaintSky(j, map);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) c.At(x, y) = map.At(x * 512 / 640, 16 + y * 480 / 512);
    for (int k = 0; k < 640; k += 64) c.Rect(k, 0, 1, 480, kLine, 0.4f);
    for (int k = 0; k < 480; k += 64) c.Rect(0, k, 640, 1, kLine, 0.4f);
    return true;
  }
  if (b.rfind("briefing_exp_win_m", 0) == 0) {
    c.Frame(14, 346, 582, 122, kLine, 2);
    c.Rect(14, 330, 200, 16, kPanel);
    Text(c, 20, 331, MissionName(n), Style(13, kGreen, Align::Left, 8));
    // The area name on a plate of its own, left of the compass the scene
    // turns at (584, 56): it reads over any map and nothing covers it.
    const int w = TextWidth(kAreas[n], 14, 8) + 12;
    c.Rect(526 - w, 10, w, 20, kPanel);
    c.Frame(526 - w, 10, w, 20, kLine);
    Text(c, 520, 11, kAreas[n], Style(14, kGreen, Align::Right, 8));
    return true;
  }
  if (b == "briefing_exp_win_start.bmp") {
    c.Rect(0, 0, 640, 6, kPanel);
    // The hint below the explanation window, whose text, marks and frame are
    // drawn after this picture, on a plate of its own in the screen's corner.
    const char* hint = "DECIDE: START   CANCEL: BACK";
    const int x = 626 - TextWidth(hint, 12, 7) - 8;
    c.Rect(x, 468, 640 - x, 12, kPanel);
    Text(c, 626, 468, hint, Style(12, kAmber, Align::Right));
    return true;
  }
  if (b == "briefing_exp_win_up.bmp" || b == "briefing_exp_win_dwn.bmp") {
    const bool up = b == "briefing_exp_win_up.bmp";
    c.Polygon(up ? std::vector<float>{604, 352, 616, 368, 592, 368} : std::vector<float>{592, 446, 616, 446, 604, 462}, kGreen);
    return true;
  }
  if (b == "briefing_compass.bmp") {
    Compass(c);
    return true;
  }
  if (b.rfind("briefing_exp_text_m", 0) == 0) {
    // Drawn over the 3-D map: a dark ground of its own keeps the green
    // lines readable over bright fields.
    c.Fill(kPanel);
    const Mission& m = MissionText(n);
    Text(c, 4, 2, m.title, Style(18, kGreen, Align::Left, 8));
    c.Rect(4, 26, 560, 1, kGreen);
    for (size_t k = 0; k < m.lines.size(); ++k) Text(c, 4, 36 + static_cast<int>(k) * 25, m.lines[k], Style(16, kGreen));
    return true;
  }
  if (b.rfind("narration", 0) == 0) {
    // Rises over the bright map picture: every line on a dark band of its own.
    auto line = [&](int y, const std::string& text, const TextStyle& st) {
      const int w = TextWidth(text, st.size, st.thickness) + 16;
      c.Rect(285 - w / 2, y - 3, w, st.size + 8, kPanel);
      Text(c, 285, y, text, st);
    };
    const Mission& m = MissionText(n);
    line(10, MissionName(n), Style(26, {240, 240, 235}, Align::Centre, 8));
    line(50, kAreas[n], Style(16, {200, 220, 255}, Align::Centre));
    for (size_t k = 0; k < m.lines.size(); ++k)
      line(100 + static_cast<int>(k) * 30, m.lines[k], Style(16, {240, 240, 235}, Align::Centre));
    return true;
  }
  if (b.rfind("dls_map_detail", 0) == 0) {
    // The DLS spans the play area: the map less 15 cells on every side.
    if (!TerrainMapPicture(c, n, 15)) c.Fill(Rgb{96, 130, 70});
    return true;
  }
  if (b == "damage_alert.png") {
    Banner(c, "DAMAGE", Rgb{255, 60, 40});
    return true;
  }
  if (b == "mission complete.png") { Banner(c, "MISSION COMPLETE", Rgb{90, 230, 110}); return true; }
  if (b == "mission incomplete.png") { Banner(c, "MISSION INCOMPLETE", Rgb{255, 90, 60}); return true; }
  if (b == "over time limit.png") { Banner(c, "OVER TIME LIMIT", Rgb{255, 180, 60}); return true; }
  if (b == "youve left combat area.png") { Banner(c, "YOU'VE LEFT THE COMBAT AREA", Rgb{255, 180, 60}); return true; }
  if (b == "all systems broken down.png") { Banner(c, "ALL SYSTEMS BROKEN DOWN", Rgb{255, 60, 40}); return true; }
  if (b == "camera_feathering.png") {
    // Multiplied over the view: white in the middle, grey at the rim (never black).
    for (int y = 0; y < job.h; ++y)
      for (int x = 0; x < job.w; ++x) {
        const float dx = (x - 320.f) / 320, dy = (y - 240.f) / 240;
        c.Set(x, y, Grey(255 - 200 * Smooth(0.5f, 1.3f, std::sqrt(dx * dx + dy * dy))));
      }
    return true;
  }
  if (b == "missile_alert.png") {
    for (int f = 0; f < 2; ++f) {
      const Rgb fill = f ? Rgb{250, 40, 30} : Rgb{40, 8, 6};
      c.Rect(0, f * 13, 128, 13, fill);
      Text(c, 64, f * 13 - 1, "MISSILE", Style(11, f ? Rgb{255, 255, 255} : Rgb{250, 60, 40}, Align::Centre, 9));
    }
    return true;
  }
  if (b == "missile_guide.png") {
    const char* marks[] = {"IR", "RADAR", "LOCK"};
    for (int f = 0; f < 3; ++f) {
      c.Frame(1, f * 16 + 1, 62, 14, kAmber);
      Text(c, 32, f * 16 + 1, marks[f], Style(10, kAmber, Align::Centre, 8));
    }
    return true;
  }
  if (b.rfind("help_check_dls", 0) == 0) {
    Checklist(c, n - 1, 200);  // help_check_dls1 to 4: zoom, rotate, pan, close
    return true;
  }
  if (b.rfind("help_", 0) == 0) {
    HelpPage(c, b.substr(5, b.size() - 9));
    return true;
  }
  if (b == "dls.png") {
    DlsFrames(c);
    return true;
  }
  if (b == "scan_line.png") {
    Random rnd(seed);
    for (int k = 0; k < 4; ++k) c.Rect(0, rnd.Int(0, 31), 640, 1, Grey(rnd.Range(60, 140)));
    return true;
  }
  if (b == "tws.png") {
    const float cx = 200, cy = 200;
    c.Polygon({cx, cy - 196, cx + 16, cy - 160, cx - 16, cy - 160}, Rgb{255, 60, 40});
    c.Ring(cx, cy, 180, 1.5f, Rgb{255, 60, 40}, 0.0f);
    return true;
  }
  if (b == "next_message.png") {
    c.Polygon({1, 1, 13, 1, 7, 9}, kGreen);
    return true;
  }
  if (b == "v19e1command.bmp") {
    Command(c);
    return true;
  }
  if (b == "switch_cr.bmp") {
    c.Ring(64, 64, 54, 6, Rgb{80, 255, 120});
    for (int k = 0; k < 8; ++k) {
      const float a = k * kPi / 4;
      c.Line(64 + std::cos(a) * 40, 64 + std::sin(a) * 40, 64 + std::cos(a) * 50, 64 + std::sin(a) * 50, 3, Rgb{80, 255, 120});
    }
    return true;
  }
  if (b == "switch_ar.bmp") {
    Arrow(c, 32, 32, 28, 0, Rgb{255, 220, 60});
    return true;
  }
  if (b == "cockpit_main_mnt.bmp" || b == "cockpit_main_mnt_pinto.bmp") {
    Landscape l = MissionLook(1);
    l.horizon = 0.55f;
    PaintLandscape(c, l, HashText("camera"), false);
    if (b == "cockpit_main_mnt_pinto.bmp") {
      // Out of focus: a box blur, twice.
      for (int pass = 0; pass < 2; ++pass) {
        Canvas src = c;
        for (int y = 0; y < job.h; ++y)
          for (int x = 0; x < job.w; ++x) {
            Rgb sum;
            int count = 0;
            for (int dy = -6; dy <= 6; dy += 2)
              for (int dx = -6; dx <= 6; dx += 2)
                if (src.Inside(x + dx, y + dy)) {
                  sum = sum + src.Get(x + dx, y + dy);
                  ++count;
                }
            c.Set(x, y, sum * (1.f / count));
          }
      }
    }
    return true;
  }
  if (b == "color_bar.bmp") {
    const Rgb bars[] = {{192, 192, 192}, {192, 192, 0}, {0, 192, 192}, {0, 192, 0}, {192, 0, 192}, {192, 0, 0}, {0, 0, 192}};
    for (int k = 0; k < 7; ++k) c.Rect(k * job.w / 7, 0, job.w / 7 + 1, job.h * 2 / 3, bars[k]);
    c.GradientH(0, job.h * 2 / 3, job.w, job.h / 3, Grey(16), Grey(235));
    return true;
  }
  if (b == "radar_gm_image.bmp") {
    for (int y = 0; y < job.h; ++y)
      for (int x = 0; x < job.w; ++x) {
        const float r = std::hypot(x - 200.f, y - 400.f);
        const float ret = Fbm(x / 30.f, y / 30.f, seed, 4);
        const float speck = static_cast<float>(Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) & 255) / 255.f;
        const float v = Clamp01((ret - 0.45f) * 3) * (0.6f + 0.4f * speck) * Clamp01(1.2f - r / 420);
        c.Set(x, y, Rgb{20, 40, 20} + Rgb{60, 200, 60} * v);
      }
    return true;
  }
  if (b == "radar_gm_mask.bmp") {
    // The ground map draws this twice, turned about (500, 500) by each edge
    // of the painted sector: what both leave clear (black, see-through) is
    // the ground the beam has swept. Clear within the sweep's 31.8 degrees
    // either side of straight up, the page's background everywhere else.
    const float half = 31.8f * kPi / 180;
    for (int y = 0; y < job.h; ++y)
      for (int x = 0; x < job.w; ++x) {
        const float dx = x + 0.5f - 500, dy = y + 0.5f - 500;
        if (dy < 0 && std::atan2(std::fabs(dx), -dy) <= half) continue;
        c.Set(x, y, Rgb{10, 10, 10});
      }
    return true;
  }
  if (folder == "res/texture/boot/mfd/map") {
    TadMap(c, job);
    return true;
  }
  if (b.rfind("replay_bg", 0) == 0) {
    for (int y = 0; y < job.h; ++y) c.Rect(0, y, job.w, 1, Mix(Rgb{10, 16, 30}, Rgb{24, 40, 60}, static_cast<float>(y) / job.h));
    for (int x = 0; x < job.w; x += 32) c.Rect(x, 0, 1, job.h, Rgb{40, 70, 100}, 0.4f);
    for (int y = 0; y < job.h; y += 32) c.Rect(0, y, job.w, 1, Rgb{40, 70, 100}, 0.4f);
    const char* titles[] = {"", "REPLAY LIST", "MY UPLOADS", "REPLAY SERVER", "ONLINE SERVICE"};
    Text(c, 20, 12, titles[std::clamp(n, 1, 4)], Style(24, {150, 200, 255}, Align::Left, 8));
    c.Rect(20, 44, 600, 2, Rgb{90, 150, 220});
    return true;
  }
  if (b == "replay_frame01.bmp") {
    Window(c, 0, 0, job.w, job.h, Rgb{90, 150, 220});
    return true;
  }
  if (b == "ff.bmp" || b == "ff2.bmp") {
    const int arrows = b == "ff.bmp" ? 2 : 3;
    for (int k = 0; k < arrows; ++k) {
      const float x = 4.f + k * 16;
      c.Polygon({x, 3, x + 16, 12, x, 21}, Rgb{255, 255, 255});
    }
    return true;
  }
  if (b.rfind("telop", 0) == 0) {
    Telop(c, n);
    return true;
  }
  if (b == "credit.bmp") {
    Roll(c);
    return true;
  }
  if (b.rfind("credit_", 0) == 0) {
    const auto& pages = CreditPages();
    const auto& page = pages[static_cast<size_t>((n - 1) % static_cast<int>(pages.size()))];
    const char set = b[7];
    const Rgb tint = set == 'a' ? Rgb{240, 240, 150} : set == 'b' ? Rgb{255, 140, 120} : set == 'c' ? Rgb{180, 190, 255} : Rgb{150, 255, 150};
    Caption(c, {page[0]}, 360, 16, tint, Align::Left, kCreditCardLeft, kCreditCardWidth);
    std::vector<std::string> names(page.begin() + 1, page.end());
    Caption(c, names, 386, 20, {240, 240, 235}, Align::Left, kCreditCardLeft, kCreditCardWidth);
    return true;
  }
  if (b == "end.bmp") {
    Caption(c, {"TORVAX"}, 190, 48, {240, 240, 235});
    Caption(c, {"THE END"}, 260, 20, {200, 200, 210});
    return true;
  }
  if (job.In("res/gui/emblem")) {
    Emblem(c, job);
    return true;
  }
  return false;
}

void PaintFallback(const Job& job, Canvas& c) {
  // Neutral plating with the file's name, so a missing painter shows clearly.
  c.Fill(Rgb{90, 94, 98});
  c.Bevel(0, 0, job.w, job.h, Rgb{150, 150, 150}, Rgb{40, 40, 40}, 2);
  if (job.w >= 64 && job.h >= 16) Text(c, 4, 4, job.Base(), Style(std::min(12, job.h / 2), {230, 230, 230}));
}

}  // namespace pg
