// The cockpit start-up scene's instruments in their lighting sets (day,
// night, blue, dark): panel faces, gauges with dials, needles and glass, lamp
// buttons, switches, displays and the annunciator lamp sheets.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/picture_gen/painters.h"
#include "tools/picture_gen/text.h"

namespace pg {
namespace {

// Pi for turning degrees into radians; the dials measure angles clockwise from straight up, so x
// takes the sine and y the negated cosine.
constexpr float kPi = 3.14159265f;

// Picked once per picture from its key and handed down to the painters, so one drawing routine can
// serve all lighting sets.
struct Lighting {
  Rgb panel, edge, label, glass, lampOff;
  // The painters read this as a mode and not as a scale: above 0.5 is night or blue, exactly 0.1f
  // is dark and 0 is day. The == 0.1f tests hold only while LightingOf stores that same literal,
  // so change them together.
  float glow;  // how much the markings light up
};

// The first match wins, and a key with no marker gets the day set. The order matters for
// "on-night_b.bmp", which fits both the night and the blue test and comes out as night, while
// "on-day_b.bmp" comes out as blue.
Lighting LightingOf(const std::string& key) {
  if (key.find("/night/") != std::string::npos || key.find("on-night") != std::string::npos)
    return {{28, 30, 34}, {50, 52, 58}, {120, 230, 110}, {10, 20, 14}, {40, 36, 26}, 0.8f};
  if (key.find("/blue/") != std::string::npos || key.find("_b.bmp") != std::string::npos)
    return {{22, 26, 40}, {44, 50, 70}, {120, 180, 255}, {10, 14, 30}, {30, 34, 44}, 0.8f};
  if (key.find("/dark/") != std::string::npos)
    return {{14, 14, 16}, {26, 26, 28}, {60, 62, 64}, {6, 6, 8}, {22, 20, 18}, 0.1f};
  return {{74, 78, 82}, {110, 114, 118}, {236, 236, 230}, {20, 26, 30}, {70, 64, 50}, 0};
}

TextStyle Label(const Lighting& l, int size, Align align = Align::Centre) {
  TextStyle st;
  st.size = size;
  st.thickness = 7;
  st.colour = l.label;
  st.align = align;
  return st;
}

void Screw(Canvas& c, float x, float y, float r, const Lighting& l) {
  c.Disc(x, y, r, l.edge);
  c.Line(x - r * 0.7f, y, x + r * 0.7f, y, 1, l.panel * 0.6f);
}

// The base layer of most instruments, so it must come before their details. The grain shifts
// brightness by at most 3 percent either way, and the bevel and screws go on after it because Set
// would overwrite them.
void Panel(Canvas& c, int x, int y, int w, int h, const Lighting& l, std::uint32_t seed) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Noise is sampled at canvas coordinates, so panels with the same seed share one continuous
      // grain wherever they start.
      const float n = Noise((x + i) / 6.f, (y + j) / 6.f, seed);
      c.Set(x + i, y + j, l.panel * (0.97f + 0.06f * n));
    }
  c.Bevel(x, y, w, h, l.edge, l.panel * 0.5f, 2);
  // Smaller faces have no room for corner screws beside their controls.
  if (w >= 48 && h >= 48) {
    Screw(c, x + 6.f, y + 6.f, 3, l);
    Screw(c, x + w - 7.f, y + 6.f, 3, l);
    Screw(c, x + 6.f, y + h - 7.f, 3, l);
    Screw(c, x + w - 7.f, y + h - 7.f, 3, l);
  }
}

// Digits of a counter, one per 64 x 64 tile.
void Digits(Canvas& c, const Job& job, const Lighting& l, bool drum) {
  // The width is split into ten whole-pixel tiles, so 640 gives 64 each; a remainder would stay
  // unpainted at the right.
  const int n = 10, tw = job.w / n;
  for (int k = 0; k < n; ++k) {
    c.Rect(k * tw, 0, tw, job.h, drum ? Rgb{16, 16, 18} : l.glass);
    c.Bevel(k * tw, 0, tw, job.h, l.edge, Rgb{}, 2);
    char d[2] = {static_cast<char>('0' + k), 0};
    TextStyle st = Label(l, job.h * 2 / 3);
    st.thickness = 8;
    // Drum digits are white, dimmed to 0.8 for night and blue and to 0.3 for dark. The other
    // counter takes the label colour of its set.
    st.colour = drum ? Rgb{236, 236, 230} * (l.glow > 0.5f ? 0.8f : l.glow == 0 ? 1.f : 0.3f) : l.label;
    Text(c, k * tw + tw / 2, job.h / 8, d, st);
  }
}

// A gauge: 0 the dial, 1 the needle (pointing up, on black), 2 the glass.
void Gauge(Canvas& c, const Job& job, const Lighting& l, const std::string& kind, int picture) {
  // Sizes follow the width: a gauge 100 wide has a radius of 46, which leaves 4 pixels for the
  // bezel. The dial, needle and glass share this centre and radius, so they line up when stacked.
  const float cx = job.w / 2.f, cy = job.h / 2.f, r = job.w * 0.46f;
  if (picture == 2) {
    // The glass: a bezel ring and a soft reflection; the face shows through black.
    c.Fill(Rgb{});
    c.Ring(cx, cy, r, 4, l.edge);
    c.Ring(cx, cy, r - 3, 1.5f, l.edge * 0.5f);
    c.Glow(cx - r * 0.35f, cy - r * 0.4f, r * 0.35f, Rgb{200, 210, 220}, 0.25f, 1.2f);
    return;
  }
  if (picture == 1) {
    c.Fill(Rgb{});
    const Rgb needle = l.glow > 0.5f ? l.label : Rgb{240, 240, 236} * (l.glow == 0.1f ? 0.3f : 1.f);
    // A slim triangle with its tip at 0.85 r above the centre and a base 5 pixels wide at 0.15 r
    // below it. The hub is drawn afterwards to cover the pivot.
    c.Polygon({cx - 2.5f, cy + r * 0.15f, cx, cy - r * 0.85f, cx + 2.5f, cy + r * 0.15f}, needle);
    c.Disc(cx, cy, r * 0.09f, Rgb{60, 60, 62});
    return;
  }
  c.Fill(l.panel * 0.8f);
  c.Disc(cx, cy, r, Rgb{12, 12, 14});
  if (kind == "adi") {
    // The attitude ball: sky over ground.
    c.Clip(0, 0, job.w, static_cast<int>(cy));
    // The same disc is painted twice under two clips, which cuts sky and ground along a straight
    // horizon without needing a half-disc shape.
    c.Disc(cx, cy, r * 0.9f, Rgb{60, 110, 170} * (l.glow == 0.1f ? 0.3f : 1.f));
    c.Clip(0, static_cast<int>(cy), job.w, job.h);
    c.Disc(cx, cy, r * 0.9f, Rgb{120, 80, 40} * (l.glow == 0.1f ? 0.3f : 1.f));
    // The clip must be lifted first, as the horizon line straddles both halves and the upper pitch
    // marks lie outside the ground clip.
    c.NoClip();
    c.Line(cx - r * 0.9f, cy, cx + r * 0.9f, cy, 2, l.label);
    for (int k = -2; k <= 2; ++k)
      if (k) c.Line(cx - r * 0.25f, cy + k * r * 0.18f, cx + r * 0.25f, cy + k * r * 0.18f, 1, l.label);
    return;
  }
  // Ticks over 270 degrees, from the lower left round to the lower right.
  const int major = kind == "fuel" || kind == "oil_press" ? 4 : 10;
  // Five steps per number with both ends included: 51 ticks for a scale to 10, and 21 for a scale
  // to 4.
  for (int k = 0; k <= major * 5; ++k) {
    // Step 0 is at -135 degrees, the middle step points straight up and the last is at +135.
    const float a = (-135.f + 270.f * k / (major * 5)) * kPi / 180;
    const bool big = k % 5 == 0;
    const float r0 = r * (big ? 0.74f : 0.82f);
    c.Line(cx + std::sin(a) * r0, cy - std::cos(a) * r0, cx + std::sin(a) * r * 0.9f, cy - std::cos(a) * r * 0.9f, big ? 2 : 1, l.label);
    if (big) {
      char num[8];
      std::snprintf(num, sizeof num, "%d", k / 5);
      TextStyle st = Label(l, std::max(9, job.w / 12));
      Text(c, static_cast<int>(cx + std::sin(a) * r * 0.58f), static_cast<int>(cy - std::cos(a) * r * 0.58f) - st.size / 2, num, st);
    }
  }
  // The red arc near the top of the range.
  for (float a = 100; a < 135; a += 1) {
    // Overlapping dots one degree apart form the arc. It starts at (100 + 135) / 270, about 87
    // percent of the scale, or 8.7 on a dial to 10.
    const float ra = a * kPi / 180;
    c.Disc(cx + std::sin(ra) * r * 0.86f, cy - std::cos(ra) * r * 0.86f, 2, Rgb{200, 40, 30});
  }
  std::string name = kind;
  for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // The name is upper case by now, so these comparisons must be too. "indicater" is also the kind
  // PaintCockpit uses when the folder names none.
  if (name == "INDICATER") name = "HYD";
  if (name == "OIL_PRESS") name = "OIL";
  Text(c, static_cast<int>(cx), static_cast<int>(cy + r * 0.4f), name, Label(l, std::max(9, job.w / 12)));
}

void LampButton(Canvas& c, const Job& job, const Lighting& l, int n) {
  // Pictures 9 to 17 are lit and the others are not.
  const bool lit = (n >= 9 && n <= 16) || n == 17;
  const char* names[] = {"PWR", "APU", "ENG", "DLS", "FCS", "RDR", "NAV", "WPN"};
  // The eight names repeat, so pictures 1 and 9 are the unlit and lit PWR button, and 17 is PWR
  // again. The index needs n to be at least 1.
  const char* name = names[(n - 1) % 8];
  Panel(c, 0, 0, job.w, job.h, l, HashText(job.key));
  const Rgb lamp = lit ? Rgb{120, 255, 120} : l.lampOff;
  // Only a lit lamp is dimmed for the dark set, since lampOff already comes in a shade made for
  // each set.
  c.Rect(8, 10, job.w - 16, job.h - 20, lamp * (lit && l.glow == 0.1f ? 0.4f : 1.f));
  c.Frame(8, 10, job.w - 16, job.h - 20, l.edge * 0.6f, 2);
  TextStyle st = Label(l, 12);
  st.colour = lit ? Rgb{20, 60, 20} : l.label * 0.7f;
  Text(c, job.w / 2, job.h / 2 - 7, name, st);
}

void CautionLamp(Canvas& c, const Job& job, const Lighting& l, int n) {
  // Pictures from 6 on show the lamp lit, with dark text on amber; below that the text is a faint
  // label colour on the unlit lamp.
  const bool lit = n >= 6;
  Panel(c, 0, 0, job.w, job.h, l, HashText(job.key));
  const Rgb amber = lit ? Rgb{255, 190, 40} * (l.glow == 0.1f ? 0.5f : 1.f) : l.lampOff;
  c.Rect(6, 8, job.w - 12, job.h - 16, amber);
  TextStyle st = Label(l, 10);
  st.colour = lit ? Rgb{60, 30, 0} : l.label * 0.5f;
  Text(c, job.w / 2, job.h / 2 - 12, "MASTER", st);
  Text(c, job.w / 2, job.h / 2, "CAUTION", st);
}

void Toggle(Canvas& c, const Job& job, const Lighting& l, int n) {
  Panel(c, 0, 0, job.w, job.h, l, HashText(job.key));
  const float cx = job.w / 2.f, cy = job.h / 2.f;
  c.Disc(cx, cy, job.w * 0.3f, l.edge);
  const float dir = (n % 2) ? -1.f : 1.f;  // odd pictures up, even down
  // y grows downwards, so a direction of -1 puts the lever's tip above the pivot.
  c.Line(cx, cy, cx, cy + dir * job.h * 0.35f, 5, Rgb{200, 200, 196} * (l.glow == 0.1f ? 0.3f : 1.f));
  c.Disc(cx, cy + dir * job.h * 0.35f, 4, Rgb{230, 230, 226} * (l.glow == 0.1f ? 0.3f : 1.f));
}

void Knob(Canvas& c, const Job& job, const Lighting& l, int n) {
  Panel(c, 0, 0, job.w, job.h, l, HashText(job.key));
  const float cx = job.w / 2.f, cy = job.h / 2.f, r = job.w * 0.34f;
  c.Disc(cx, cy, r, Rgb{40, 40, 42});
  c.Ring(cx, cy, r, 2, l.edge);
  // Each picture turns the pointer by 80 degrees: pictures 1 to 4 stand at -120, -40, 40 and 120.
  const float a = (-120.f + 80.f * (n - 1)) * kPi / 180;
  c.Line(cx, cy, cx + std::sin(a) * r * 0.85f, cy - std::cos(a) * r * 0.85f, 3, l.label);
}

void Scope(Canvas& c, const Job& job, const Lighting& l, bool compass, int picture) {
  const float cx = job.w / 2.f, cy = job.h / 2.f, r = std::min(job.w, job.h) * 0.44f;
  if (picture == 2) {  // the cover layer: bezel on black
    c.Fill(Rgb{});
    // A ring 8 wide centred on r + 4 covers r to r + 8, so the bezel starts just where the scope's
    // face ends.
    c.Ring(cx, cy, r + 4, 8, l.edge);
    c.Glow(cx - r * 0.4f, cy - r * 0.4f, r * 0.3f, Rgb{200, 220, 230}, 0.2f);
    return;
  }
  Panel(c, 0, 0, job.w, job.h, l, HashText(job.key));
  c.Disc(cx, cy, r, l.glass);
  const Rgb mark = l.glow > 0.5f ? l.label : Rgb{80, 220, 80} * (l.glow == 0.1f ? 0.3f : 1.f);
  // Dividing by 3.3 instead of 3 keeps the outermost ring at 0.91 r, inside the rim.
  for (int k = 1; k <= 3; ++k) c.Ring(cx, cy, r * k / 3.3f, 1, mark * 0.7f);
  for (int k = 0; k < 36; ++k) {
    const float a = k * 10 * kPi / 180;
    // Every third tick, 30 degrees apart, is longer.
    const float r0 = r * (k % 3 == 0 ? 0.86f : 0.93f);
    c.Line(cx + std::sin(a) * r0, cy - std::cos(a) * r0, cx + std::sin(a) * r, cy - std::cos(a) * r, 1, mark);
  }
  if (compass) {
    const char* cardinal[] = {"N", "E", "S", "W"};
    for (int k = 0; k < 4; ++k) {
      // Quarter turns clockwise from the top, which puts E on the right.
      const float a = k * kPi / 2;
      Text(c, static_cast<int>(cx + std::sin(a) * r * 0.72f), static_cast<int>(cy - std::cos(a) * r * 0.72f) - 8, cardinal[k], Label(l, 16));
    }
  }
}

void Display(Canvas& c, const Job& job, const Lighting& l, int n) {
  // The main monitor's and the warning display's second picture lies over
  // their live screen: black, which the screen shows through (every pixel
  // that is not black would hide it), inside a thin rim.
  if (n == 2 && (job.In("res/texture/boot/main_display") || job.In("res/texture/boot/warning_display"))) {
    c.Fill(Rgb{});
    c.Frame(0, 0, job.w, job.h, l.edge, 3);
    return;
  }
  // A display bezel with push buttons round a dark screen.
  Panel(c, 0, 0, job.w, job.h, l, HashText(job.key));
  // The bezel is an eighth of the width on all four sides, whatever the height.
  const int m = job.w / 8;
  c.Rect(m, m, job.w - 2 * m, job.h - 2 * m, l.glass);
  c.Bevel(m - 2, m - 2, job.w - 2 * m + 4, job.h - 2 * m + 4, l.panel * 0.4f, l.edge, 2);
  for (int k = 0; k < 5; ++k) {
    // Centres five buttons in equal fifths of the screen: at width 256, m is 32 and the first two
    // start at 45 and 83. The same offset serves as y for the side columns, so their spacing
    // follows the width as well.
    const int p = m + (job.w - 2 * m) * (2 * k + 1) / 10 - 6;
    c.Rect(p, 4, 12, m - 8, l.edge);
    c.Rect(p, job.h - m + 4, 12, m - 8, l.edge);
    c.Rect(4, p, m - 8, 12, l.edge);
    c.Rect(job.w - m + 4, p, m - 8, 12, l.edge);
  }
  char label[16];
  std::snprintf(label, sizeof label, "%s %d", job.In("res/texture/boot/mfd") ? "MFD" : "DISP", n);
  TextStyle st = Label(l, 10, Align::Left);
  Text(c, m, job.h - m + 2, label, st);
}

void CockpitFace(Canvas& c, const Job& job, const Lighting& l, int n) {
  // The grain differs between lightings because the key is part of this seed, whereas the layout
  // below draws on n alone.
  const std::uint32_t seed = HashText(job.key) + static_cast<std::uint32_t>(n);
  Panel(c, 0, 0, job.w, job.h, l, seed);
  Random rnd(static_cast<std::uint32_t>(n) * 977u);  // the same layout in every lighting
  const char* labels[] = {"BATT", "APU", "ENG 1", "ENG 2", "GEN", "HYD", "FUEL", "DLS", "IFF", "NAV", "LIGHTS", "ANTI-ICE", "SENSOR", "ECM", "FLIR", "GEAR"};
  // A few switch groups with labels and guard outlines.
  const int groups = rnd.Int(2, 4);
  for (int g = 0; g < groups; ++g) {
    // Equal columns with a gap of 8: at width 256 with three groups, they start at 16, 90 and 165
    // and are 66 wide.
    const int gx = 16 + g * (job.w - 32) / groups, gw = (job.w - 32) / groups - 8;
    // The upper bound of 25 keeps the range valid on short pictures, and the height is cut so that
    // a group ends at least 12 pixels above the bottom edge.
    const int gy = rnd.Int(24, std::max(25, job.h / 2)), gh = std::min(job.h - gy - 12, rnd.Int(40, 90));
    c.Frame(gx, gy, gw, gh, l.label * 0.6f, 1);
    TextStyle st = Label(l, 10, Align::Left);
    // Int includes both bounds, so 15 must stay the last index of `labels`.
    Text(c, gx + 2, gy - 13, labels[rnd.Int(0, 15)], st);
    // A group 30 pixels high or less gets its outline and label but no switches.
    for (int k = 0; k < 2 && gh > 30; ++k) {
      const float sx = gx + gw * (k + 1) / 3.f, sy = gy + gh / 2.f;
      c.Disc(sx, sy, 6, l.edge);
      c.Line(sx, sy, sx, sy - 12, 3, Rgb{210, 210, 206} * (l.glow == 0.1f ? 0.3f : 1.f));
    }
  }
  if (n % 4 == 0) {  // a vent grille
    for (int y = job.h - 40; y < job.h - 12; y += 4) c.Rect(20, y, job.w - 40, 2, l.panel * 0.5f);
  }
}

void LampSheet(Canvas& c, const Lighting& l, bool day) {
  const char* labels[32] = {"MASTER ARM", "APU ON", "ENG1 RUN", "ENG2 RUN", "GEN 1", "GEN 2", "HYD PRESS", "OIL PRESS",
                            "FUEL LOW", "FUEL PUMP", "DLS LINK", "IFF", "RADAR", "FLIR", "LASER", "ECM",
                            "GEAR", "BRAKE", "JUMP", "BOOST", "FIRE 1", "FIRE 2", "OVERHEAT", "CAUTION",
                            "NAV", "TAD", "FCR", "DSMS", "COMM", "DATA", "BIT", "READY"};
  // Tiles run row by row, four across, each 48 by 17, so the sheet covers 192 by 136.
  // AnnunciatorPanel lays out its windows in the same order and pitch; change the two together.
  for (int k = 0; k < 32; ++k) {
    const int x = (k % 4) * 48, y = (k / 4) * 17;
    // Warnings are tested before the every-third rule, so lamp 21 stays red although it divides by
    // 3.
    const bool warn = (k >= 20 && k <= 23) || k == 8;
    const Rgb colour = warn ? Rgb{255, 90, 60} : k % 3 == 0 ? Rgb{255, 200, 60} : Rgb{120, 255, 120};
    // Brightness follows `day` alone, as the label colour taken from the lighting set is replaced
    // below.
    c.Rect(x, y, 48, 17, colour * (day ? 0.95f : 0.75f));
    c.Frame(x, y, 48, 17, Rgb{20, 20, 20});
    TextStyle st = Label(l, 9);
    st.colour = Rgb{20, 20, 16};
    st.thickness = 6;
    Text(c, x + 24, y + 3, labels[k], st);
  }
}

// The annunciator panel's background, upright: turned by -90 degrees it
// fills the 550 x 256 screen, so lamp i's tile lands on the window centred at
// (57 + 48 (i mod 4), 78 + 17 (i / 4)) and the Type-12 icon at the centre.
void AnnunciatorPanel(Canvas& c, const Job& job, const Lighting& l) {
  // A fixed seed instead of the key gives this panel the same grain in every lighting.
  Panel(c, 0, 0, job.w, job.h, l, HashText("annunciator"));
  // Encloses the lamp block, which spans x 33 to 225 and y 70 to 206, with a small margin.
  c.Frame(31, 67, 196, 140, l.label * 0.6f, 1);
  for (int i = 0; i < 32; ++i) {
    // Half a tile is taken off to get from the centre to the corner: lamp 5 is centred at (105,
    // 95), so its window starts at (81, 87).
    const int x = 57 + 48 * (i % 4) - 24, y = 78 + 17 * (i / 4) - 8;
    c.Rect(x + 1, y + 1, 46, 15, l.lampOff);
    c.Frame(x, y, 48, 17, l.panel * 0.4f);
  }
  const int cx = job.w / 2, cy = job.h / 2;
  c.Rect(cx - 34, cy - 34, 68, 68, l.glass);
  c.Frame(cx - 35, cy - 35, 70, 70, l.edge, 2);
  TextStyle st = Label(l, 12);
  Text(c, cx, 40, "CAUTION / ADVISORY", st);
  Text(c, cx, cy + 44, "TYPE-12", st);
  for (int y = job.h - 120; y < job.h - 30; y += 6) c.Rect(40, y, job.w - 80, 2, l.panel * 0.5f);
}

}  // namespace

// Chooses a painter from the key and returns whether it painted; on false the canvas is untouched.
// Exact file names are tested before folders, and folders match by prefix, so a narrower prefix
// has to stand above a wider one.
bool PaintCockpit(const Job& job, Canvas& c) {
  if (job.key.rfind("res/texture/boot/", 0) != 0) return false;
  const Lighting l = LightingOf(job.key);
  // The name decides both the special cases and the number: "tex1D" gives 29, and a name that
  // doesn't begin with "tex" gives 0.
  const std::string b = job.Base();
  const std::string folder = job.Folder();
  // The instrument pictures are numbered in hexadecimal: tex0A, tex1D.
  const int n = b.size() > 5 && b.rfind("tex", 0) == 0 ? static_cast<int>(std::strtol(b.substr(3, 2).c_str(), nullptr, 16)) : 0;
  if (b == "on-day.bmp" || b == "on-night.bmp" || b == "on-day_b.bmp" || b == "on-night_b.bmp") {
    // Day or night comes from the file name and not from the lighting, so "on-day_b.bmp" is a
    // bright sheet although its set is blue.
    LampSheet(c, l, b.find("day") != std::string::npos);
    return true;
  }
  if (b == "zuzi12_icon_lamp.bmp") {
    c.Fill(Rgb{});
    c.Frame(0, 0, job.w, job.h, Rgb{120, 255, 120}, 2);
    // The figure is laid out on a grid 64 units wide and scaled by the width in both directions,
    // so a picture 128 wide doubles every number below.
    const float s = job.w / 64.f;
    c.Rect(static_cast<int>(26 * s), static_cast<int>(10 * s), static_cast<int>(12 * s), static_cast<int>(10 * s), Rgb{120, 255, 120});
    c.Rect(static_cast<int>(20 * s), static_cast<int>(20 * s), static_cast<int>(24 * s), static_cast<int>(18 * s), Rgb{120, 255, 120});
    c.Rect(static_cast<int>(22 * s), static_cast<int>(38 * s), static_cast<int>(7 * s), static_cast<int>(18 * s), Rgb{120, 255, 120});
    c.Rect(static_cast<int>(35 * s), static_cast<int>(38 * s), static_cast<int>(7 * s), static_cast<int>(18 * s), Rgb{120, 255, 120});
    return true;
  }
  // Must stay above the "mfd" test further down, whose prefix would match these folders too and
  // paint a display.
  if (folder.rfind("res/texture/boot/mfd/map", 0) == 0) return false;  // the interface paints the TAD maps
  if (folder.rfind("res/texture/boot/indicater", 0) == 0) {
    std::string kind = "indicater";
    const std::string rest = folder.substr(std::string("res/texture/boot/indicater").size());
    // The search skips the leading slash: "/adi/day" yields "adi", while "/day" has no second
    // slash and keeps the default kind.
    const size_t slash = rest.find('/', 1);
    if (slash != std::string::npos) kind = rest.substr(1, slash - 1);
    // Gauge counts its layers from 0, so tex01 is the dial, tex02 the needle and tex03 the glass.
    // Scope takes n as it is, and its cover is tex02.
    Gauge(c, job, l, kind, n - 1);
    return true;
  }
  if (folder.rfind("res/texture/boot/button", 0) == 0) {
    LampButton(c, job, l, n);
    return true;
  }
  if (folder.rfind("res/texture/boot/mst_caution", 0) == 0) {
    CautionLamp(c, job, l, n);
    return true;
  }
  if (folder.rfind("res/texture/boot/toggle", 0) == 0) {
    Toggle(c, job, l, n);
    return true;
  }
  if (folder.rfind("res/texture/boot/volume", 0) == 0 || folder.rfind("res/texture/boot/wheel", 0) == 0 ||
      folder.rfind("res/texture/boot/joystick", 0) == 0) {
    Knob(c, job, l, n);
    return true;
  }
  if (folder.rfind("res/texture/boot/rwr", 0) == 0 || folder.rfind("res/texture/boot/hsi", 0) == 0) {
    Scope(c, job, l, folder.find("hsi") != std::string::npos, n);
    return true;
  }
  if (folder.rfind("res/texture/boot/mfd", 0) == 0 || folder.rfind("res/texture/boot/main_display", 0) == 0 ||
      folder.rfind("res/texture/boot/warning_display", 0) == 0) {
    Display(c, job, l, n);
    return true;
  }
  if (folder.rfind("res/texture/boot/cockpit", 0) == 0) {
    const int k = n;
    if (k == 0x03) {
      AnnunciatorPanel(c, job, l);
      return true;
    }
    // Both are digit strips; tex22 has the white drum figures and tex01 the label-coloured ones.
    if (k == 0x01 || k == 0x22) {
      Digits(c, job, l, k == 0x22);
      return true;
    }
    if (k == 0x1D || k == 0x2C) {
      // Two switch states side by side.
      for (int s = 0; s < 2; ++s) {
        // Confines each state to its own half, so that nothing drawn for one can run into the
        // other.
        c.Clip(s * job.w / 2, 0, job.w / 2, job.h);
        Panel(c, s * job.w / 2, 0, job.w / 2, job.h, l, HashText(job.key));
        const float cx = s * job.w / 2.f + job.w / 4.f, cy = job.h / 2.f;
        c.Disc(cx, cy, 14, l.edge);
        c.Line(cx, cy, cx, cy + (s ? 30.f : -30.f), 7, Rgb{210, 210, 206} * (l.glow == 0.1f ? 0.3f : 1.f));
        Text(c, static_cast<int>(cx), 8, s ? "ON" : "OFF", Label(l, 12));
        // The clip lives on the canvas, so without this it would still limit painting to the right
        // half after the loop.
        c.NoClip();
      }
      return true;
    }
    // Every other number in the cockpit folder gets a generic face whose layout is derived from
    // that number.
    CockpitFace(c, job, l, k);
    return true;
  }
  return false;
}

}  // namespace pg
