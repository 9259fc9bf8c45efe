#include "Object/Concreate/cockpit/cub_cockpit_models.h"

#include <cmath>

#include "Object/cub_obj_3d.h"

namespace {

struct Builder {
  CubCockpitModel m;

  std::int32_t Point(std::int32_t x, std::int32_t y, std::int32_t z) {
    CubModelPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    m.points.push_back(p);
    return static_cast<std::int32_t>(m.points.size()) - 1;
  }
  void Face(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t t) {
    CubCockpitFace f;
    f.corners[0] = a;
    f.corners[1] = b;
    f.corners[2] = c;
    f.corners[3] = d;
    f.texture = t;
    m.faces.push_back(f);
  }
  // A rectangle (x1, y1)-(x2, y2) at depth z: corners upper-left first.
  std::int32_t Rect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    std::int32_t z) {
    const std::int32_t first = Point(x1, y1, z);
    Point(x2, y1, z);
    Point(x2, y2, z);
    Point(x1, y2, z);
    return first;
  }
  // A box whose front (z1, towards the eye) and four sides are faces; the
  // back stays open. Textures: front, then top, right, bottom, left.
  void Box(std::int32_t x1, std::int32_t y1, std::int32_t z1, std::int32_t x2, std::int32_t y2,
           std::int32_t z2, const std::int32_t (&t)[5]) {
    const std::int32_t f = Rect(x1, y1, x2, y2, z1);
    const std::int32_t b = Rect(x1, y1, x2, y2, z2);
    Face(f, f + 1, f + 2, f + 3, t[0]);
    Face(b, b + 1, f + 1, f, t[1]);
    Face(f + 1, b + 1, b + 2, f + 2, t[2]);
    Face(f + 3, f + 2, b + 2, b + 3, t[3]);
    Face(b, f, f + 3, b + 3, t[4]);
  }
};

CubCockpitModel MakeShell() {
  Builder b;
  // Eleven boxes: the panel, glare shield, walls, canopy bow and posts, the
  // overhead switch board and the consoles. Textures are the panel pictures.
  b.Box(-120, -200, -452, 120, 0, -448, {3, 4, 5, 6, 7});            // instrument panel
  b.Box(-92, -222, -472, 92, -212, -448, {8, 9, 10, 11, 12});        // glare shield
  b.Box(112, -344, -648, 120, 0, -448, {13, 14, 15, 16, 17});        // left wall
  b.Box(-120, -344, -648, -112, 0, -448, {13, 14, 15, 16, 17});      // right wall
  b.Box(-120, -344, -472, 120, -334, -460, {18, 19, 20, 21, 22});    // canopy bow
  b.Box(100, -334, -472, 110, -222, -460, {23, 24, 25, 26, 27});     // left post
  b.Box(-110, -334, -472, -100, -222, -460, {23, 24, 25, 26, 27});   // right post
  b.Box(-38, -202, -597, 38, -160, -593, {3, 4, 5, 6, 7});           // overhead board
  b.Box(-36, -92, -560, 36, 0, -500, {8, 9, 10, 11, 12});            // centre console
  b.Box(60, -66, -620, 110, 0, -520, {1, 14, 15, 16, 17});           // left console
  b.Box(-110, -66, -620, -60, 0, -520, {1, 14, 15, 16, 17});         // right console
  // The annunciator panel: a tall window on the panel's left, turned for
  // the 550 x 256 screen.
  const std::int32_t a = b.Rect(76, -150, 100, -98, -456);
  b.Face(a, a + 1, a + 2, a + 3, 2);
  // Reference points: the seat's eye, the panel's centre and its corners.
  b.Point(0, -127, -648);
  b.Point(0, -100, -456);
  b.Point(-120, -200, -456);
  b.Point(120, -200, -456);
  b.Point(-120, 0, -456);
  b.Point(120, 0, -456);
  b.Point(0, -344, -470);
  return b.m;
}

CubCockpitModel MakeMfd() {
  Builder b;
  // 0: the screen, recessed in the bezel.
  const std::int32_t screen = b.Rect(-200, -200, 200, 200, -4);
  b.Face(screen, screen + 1, screen + 2, screen + 3, 0);
  // The bezel: inner and outer edges at its front, the back plate.
  const std::int32_t inner = b.Rect(-212, -212, 212, 212, -8);
  const std::int32_t outer = b.Rect(-288, -272, 288, 272, -8);
  const std::int32_t back = b.Rect(-288, -272, 288, 272, 24);
  for (int k = 0; k < 4; ++k) {
    const int n = (k + 1) % 4;
    b.Face(outer + k, outer + n, inner + n, inner + k, 1 + k);        // front frame
    b.Face(back + k, back + n, outer + n, outer + k, 5 + k);          // sides
    b.Face(inner + k, inner + n, screen + n, screen + k, 10 + k);     // recess walls
  }
  b.Face(back, back + 1, back + 2, back + 3, 9);
  // Twenty buttons: front at z -16, base on the bezel.
  struct Centre {
    std::int32_t x, y;
    bool upright;
  };
  Centre centres[20];
  const std::int32_t across[5] = {-160, -80, 0, 80, 160};
  for (int i = 0; i < 5; ++i) {
    centres[i] = {across[i], -240, false};
    centres[5 + i] = {across[i], 240, false};
    centres[10 + i] = {-256, across[i], true};
    centres[15 + i] = {256, across[i], true};
  }
  for (const Centre& c : centres) {
    const std::int32_t hw = c.upright ? 16 : 24, hh = c.upright ? 24 : 16;
    b.Box(c.x - hw, c.y - hh, -16, c.x + hw, c.y + hh, -8, {14, 15, 15, 15, 15});
  }
  // Four rocker switches in the corners.
  for (std::int32_t sx : {-1, 1})
    for (std::int32_t sy : {-1, 1})
      b.Box(250 * sx - 12, 248 * sy - 12, -14, 250 * sx + 12, 248 * sy + 12, -8,
            {16, 17, 17, 17, 17});
  // Guard ridges between neighbouring buttons.
  for (std::int32_t g : {-120, -40, 40, 120}) {
    for (int edge = 0; edge < 4; ++edge) {
      const bool upright = edge >= 2;
      const std::int32_t along = upright ? (edge == 2 ? -256 : 256) : (edge == 0 ? -240 : 240);
      const std::int32_t x = upright ? along : g, y = upright ? g : along;
      const std::int32_t dx = upright ? 20 : 4, dy = upright ? 4 : 20;
      const std::int32_t p = b.Point(x - dx, y - dy, -8);
      b.Point(x + dx, y + dy, -8);
      b.Point(x - (upright ? dx : 0), y - (upright ? 0 : dy), -14);
      b.Point(x + (upright ? dx : 0), y + (upright ? 0 : dy), -14);
      b.Point(upright ? x - dx : x + dx, upright ? y + dy : y - dy, -8);
      b.Point(upright ? x + dx : x - dx, upright ? y - dy : y + dy, -8);
      b.Face(p, p + 2, p + 3, p + 5, 18);
      b.Face(p + 2, p + 4, p + 1, p + 3, 19);
      b.Face(p, p + 4, p + 2, p + 2, 20);
    }
  }
  // 304: screen centre; 305-307: the mounting holes of the top edge.
  b.Point(0, 0, -4);
  b.Point(-270, -262, -8);
  b.Point(0, -262, -8);
  b.Point(270, -262, -8);
  // 308-327: the button centres, in the order the scene numbers them.
  for (const Centre& c : centres) b.Point(c.x, c.y, -16);
  // 328-331: the studs at the back.
  b.Point(-270, -254, 24);
  b.Point(270, -254, 24);
  b.Point(270, 254, 24);
  b.Point(-270, 254, 24);
  return b.m;
}

CubCockpitModel MakeGauge() {
  Builder b;
  b.Point(-96, -96, 8);     // 0
  b.Point(96, -96, 8);      // 1
  b.Point(96, 96, 8);       // 2
  b.Rect(-104, -104, 104, 104, 0);  // 3-6: bezel
  b.Point(-96, 96, 8);      // 7
  b.Rect(-104, -104, 104, 104, 16); // 8-11: the back of the case
  b.Face(0, 1, 2, 7, 0);    // dial
  b.Face(0, 1, 2, 7, 1);    // needle layer
  b.Face(3, 4, 5, 6, 2);    // bezel and glass
  return b.m;
}

// A box of w x h, d deep with its front at z -d; point 8 the front centre.
CubCockpitModel MakeLampBox(std::int32_t w, std::int32_t h, std::int32_t d, std::int32_t front,
                            const std::int32_t (&sides)[4], bool centre) {
  Builder b;
  b.Box(-w / 2, -h / 2, -d, w / 2, h / 2, 0, {front, sides[0], sides[1], sides[2], sides[3]});
  if (centre) b.Point(0, 0, -d);
  return b.m;
}

CubCockpitModel MakeTwoLayers(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Builder b;
  const std::int32_t r = b.Rect(x1, y1, x2, y2, 0);
  b.Face(r, r + 1, r + 2, r + 3, 0);
  b.Face(r, r + 1, r + 2, r + 3, 1);
  return b.m;
}

CubCockpitModel MakeVolume() {
  Builder b;
  const std::int32_t oct[8][2] = {{-24, -64}, {24, -64}, {64, -24}, {64, 24},
                                  {24, 64},   {-24, 64}, {-64, 24}, {-64, -24}};
  for (const auto& p : oct) b.Point(p[0], p[1], 0);     // 0-7: the base
  for (const auto& p : oct) b.Point(p[0], p[1], -100);  // 8-15: the face
  const std::int32_t s = b.Rect(-24, -24, 24, 24, -100);  // 16-19
  b.Face(s, s + 1, s + 2, s + 3, 2);
  b.Face(8, 9, s + 1, s, 1);  // the strip under the top edge
  // The rest of the face round the square.
  b.Face(9, 10, s + 1, s + 1, 0);
  b.Face(10, 11, s + 2, s + 1, 0);
  b.Face(11, 12, s + 2, s + 2, 0);
  b.Face(12, 13, s + 3, s + 2, 0);
  b.Face(13, 14, s + 3, s + 3, 0);
  b.Face(14, 15, s, s + 3, 0);
  b.Face(15, 8, s, s, 0);
  for (int k = 0; k < 8; ++k) b.Face(8 + k, 8 + (k + 1) % 8, (k + 1) % 8, k, 3);
  return b.m;
}

CubCockpitModel MakeMainDisplay() {
  Builder b;
  const std::int32_t s = b.Rect(-320, -240, 320, 240, 0);
  const std::int32_t o = b.Rect(-360, -256, 360, 256, 0);
  b.Rect(-360, -256, 360, 256, 24);  // 8-11: the back of the case
  b.Face(s, s + 1, s + 2, s + 3, 0);
  b.Face(s, s + 1, s + 2, s + 3, 1);
  for (int k = 0; k < 4; ++k) {
    const int n = (k + 1) % 4;
    b.Face(o + k, o + n, s + n, s + k, 2 + k);
  }
  return b.m;
}

CubCockpitModel MakeJoystick() {
  Builder b;
  const std::int32_t r = b.Rect(-60, -150, 60, 0, 0);
  b.Face(r, r + 1, r + 2, r + 3, 0);
  return b.m;
}

CubCockpitModel MakeToggle() {
  Builder b;
  const std::int32_t tip = b.Rect(-8, -8, 8, 8, 64);    // 0-3
  const std::int32_t base = b.Rect(-4, -4, 4, 4, 0);    // 4-7
  b.Point(0, 0, 64);                                    // 8: the tip
  b.Face(tip, tip + 1, tip + 2, tip + 3, 4);
  b.Face(base, base + 1, tip + 1, tip, 0);
  b.Face(base + 1, base + 2, tip + 2, tip + 1, 1);
  b.Face(base + 2, base + 3, tip + 3, tip + 2, 2);
  b.Face(base + 3, base, tip, tip + 3, 3);
  return b.m;
}

CubCockpitModel MakeWheel() {
  Builder b;
  const std::int32_t profile[5][2] = {{0, 56}, {-20, 32}, {-28, 0}, {-20, -32}, {0, -56}};
  for (std::int32_t x : {-12, 12}) {
    for (const auto& p : profile) b.Point(x, p[0], p[1]);
    b.Point(x, 0, 0);  // the hub
  }
  for (int k = 0; k < 4; ++k) b.Face(k, k + 1, 6 + k + 1, 6 + k, k);
  for (int k = 0; k < 4; ++k) b.Face(5, k, k + 1, k + 1, 4);
  for (int k = 0; k < 4; ++k) b.Face(11, 6 + k + 1, 6 + k, 6 + k, 5);
  return b.m;
}

}  // namespace

namespace CubCockpitModels {

const CubCockpitModel& Shell() {
  static const CubCockpitModel m = MakeShell();
  return m;
}
const CubCockpitModel& Mfd() {
  static const CubCockpitModel m = MakeMfd();
  return m;
}
const CubCockpitModel& Gauge() {
  static const CubCockpitModel m = MakeGauge();
  return m;
}
const CubCockpitModel& MasterCaution() {
  static const CubCockpitModel m = MakeLampBox(128, 80, 24, 0, {1, 2, 3, 4}, false);
  return m;
}
const CubCockpitModel& Rwr() {
  static const CubCockpitModel m = MakeTwoLayers(-120, -120, 120, 120);
  return m;
}
const CubCockpitModel& WarningDisplay() {
  static const CubCockpitModel m = MakeTwoLayers(-88, -100, 88, 112);
  return m;
}
const CubCockpitModel& Hsi() {
  static const CubCockpitModel m = MakeTwoLayers(-104, -104, 104, 104);
  return m;
}
const CubCockpitModel& Volume() {
  static const CubCockpitModel m = MakeVolume();
  return m;
}
const CubCockpitModel& MainDisplay() {
  static const CubCockpitModel m = MakeMainDisplay();
  return m;
}
const CubCockpitModel& Joystick() {
  static const CubCockpitModel m = MakeJoystick();
  return m;
}
const CubCockpitModel& Toggle() {
  static const CubCockpitModel m = MakeToggle();
  return m;
}
const CubCockpitModel& Wheel() {
  static const CubCockpitModel m = MakeWheel();
  return m;
}
const CubCockpitModel& Button() {
  static const CubCockpitModel m = MakeLampBox(80, 80, 24, 4, {0, 1, 2, 3}, true);
  return m;
}

}  // namespace CubCockpitModels

void CubCockpitBody::Build(CubObj3d_CL* object, const CubCockpitModel& model) {
  if (points.size() != model.points.size()) points.resize(model.points.size());
  for (std::size_t i = 0; i < model.points.size(); ++i) {
    points[i] = CubModelPoint{};
    points[i].x = model.points[i].x;
    points[i].y = model.points[i].y;
    points[i].z = model.points[i].z;
  }
  object->ModelPoints = points.data();
  object->ModelPointCount = static_cast<std::uint32_t>(points.size());
}

void CubCockpitBody::AddFaces(CubObj3d_CL* object, const CubCockpitModel& model) {
  Build(object, model);
  quads.assign(model.faces.size(), CubModelQuad{});
  for (std::size_t f = 0; f < model.faces.size(); ++f) {
    for (int k = 0; k < 4; ++k) quads[f].corners[k] = &points[model.faces[f].corners[k]];
    quads[f].colorWord = 0;
    quads[f].textureIndex = model.faces[f].texture;
    object->AddQuad(&quads[f]);
  }
}
