#include "Object/Concreate/briefing/cub_briefing_arrow.h"

#include <cstdio>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/briefing/cub_briefing_map.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kFarAway = 5600000;
constexpr std::int32_t kShiftX = CubBriefingMap_CL::kShiftX;
constexpr std::int32_t kShiftY = CubBriefingMap_CL::kShiftY;

struct ScreenPoint {
  std::int32_t x = 0, y = 0;
};

// A local offset turned about the vertical axis; its x and z become the screen
// offset.
ScreenPoint Turned(std::int32_t x, std::int32_t z, std::int32_t angle) {
  CubPose v;
  v.x = x;
  v.z = z;
  CubAngles by{0, angle, 0};
  CubObjBase_CL::RotateVector(&v, &by);
  return {v.x, v.z};
}

void FillTriangle(ScreenPoint a, ScreenPoint b, ScreenPoint c, unsigned int colour) {
  DrawTriangle(a.x, a.y, b.x, b.y, c.x, c.y, colour, 1);
}

// The band of half-width w from the previous point to the current one.
void DrawBand(ScreenPoint current, ScreenPoint previous, std::int32_t w, std::int32_t r,
              unsigned int colour) {
  const ScreenPoint left = Turned(-w, 0, r - 9000);
  const ScreenPoint right = Turned(w, 0, r - 9000);
  const ScreenPoint a{current.x + left.x, current.y + left.y};
  const ScreenPoint b{current.x + right.x, current.y + right.y};
  const ScreenPoint c{previous.x + right.x, previous.y + right.y};
  const ScreenPoint d{previous.x + left.x, previous.y + left.y};
  FillTriangle(a, b, c, colour);
  FillTriangle(a, c, d, colour);
}

void DrawHead(ScreenPoint at, std::int32_t w, std::int32_t r, unsigned int colour) {
  const ScreenPoint p0 = Turned(-2 * w, 1, r - 9000);
  const ScreenPoint p1 = Turned(0, -3 * w, r - 9000);
  const ScreenPoint p2 = Turned(2 * w, 1, r - 9000);
  FillTriangle({at.x + p0.x, at.y + p0.y}, {at.x + p1.x, at.y + p1.y},
               {at.x + p2.x, at.y + p2.y}, colour);
}

// The text at (x, y) in its colour over six copies a pixel around it in the outline colour.
void DrawOutlined(std::int32_t x, std::int32_t y, const char* text, unsigned int colour,
                  unsigned int outline, int font) {
  constexpr std::int32_t kAround[6][2] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}, {0, -1}, {0, 1}};
  for (const auto& d : kAround) DrawStringToHandle(x + d[0], y + d[1], text, outline, font);
  DrawStringToHandle(x, y, text, colour, font);
}

using LabelBox = CubBriefingArrow_CL::LabelBox;

constexpr std::int32_t kLabelSize = 14;

bool Inside(const LabelBox& b, const LabelBox& in) {
  return b.x0 >= in.x0 && b.y0 >= in.y0 && b.x1 <= in.x1 && b.y1 <= in.y1;
}

// Side by side two labels stand a space apart, or they read as one; one
// above the other a pixel will do.
bool Crowds(const LabelBox& a, const LabelBox& b, std::int32_t space) {
  return a.x0 - space <= b.x1 && b.x0 - space <= a.x1 && a.y0 - 1 <= b.y1 && b.y0 - 1 <= a.y1;
}

bool Meets(const LabelBox& a, const LabelBox& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Draws a label for the waypoint whose projected point is (x, y). Its usual
// place hangs right of the waypoint's dot; where that would run into a label
// already placed, or off the map, it goes to the first place around the dot
// that reads. Where none does (the dot at the map's edge), it takes the first
// place clear of the other labels, else its usual place.
void PlaceLabel(std::int32_t x, std::int32_t y, const char* text, unsigned int colour,
                unsigned int outline, int font, CubBriefingArrow_CL::LabelSpace* space) {
  const std::int32_t w = GetDrawStringWidthToHandle(text, -1, font);
  const std::int32_t space_width = GetDrawStringWidthToHandle(" ", 1, font);
  const std::int32_t h = kLabelSize;
  // The dot's centre on the screen.
  const std::int32_t dx = x + kShiftX, dy = y + kShiftY;
  // Right of the dot, then left of it, then under or over it, nearest first.
  const std::int32_t right = dx + 16, left = dx - 16 - w, centre = dx - w / 2;
  const std::int32_t places[][2] = {
      {right, dy},  // hanging from the route's line: the usual place
      {right, dy - h - 2},      {left, dy},
      {left, dy - h - 2},       {right, dy + h + 2},
      {left, dy + h + 2},       {centre, dy + 10},
      {centre, dy - h - 12},    {right, dy - 2 * h - 4},
      {left, dy - 2 * h - 4},   {right, dy + 2 * h + 4},
      {left, dy + 2 * h + 4},
  };
  const auto clear = [&](const LabelBox& box) {
    for (const LabelBox& l : space->placed)
      if (Crowds(box, l, space_width)) return false;
    return true;
  };
  const auto on_map = [&](const LabelBox& box) {
    for (const LabelBox& c : space->covered)
      if (Meets(box, c)) return false;
    return Inside(box, space->map);
  };
  const std::int32_t(*at)[2] = nullptr;
  for (const auto& p : places)
    if (const LabelBox box{p[0] - 1, p[1] - 1, p[0] + w, p[1] + h}; !at && clear(box) && on_map(box))
      at = &p;
  for (const auto& p : places)
    if (const LabelBox box{p[0] - 1, p[1] - 1, p[0] + w, p[1] + h}; !at && clear(box)) at = &p;
  if (!at) at = &places[0];
  const std::int32_t at_x = (*at)[0], at_y = (*at)[1];
  space->placed.push_back({at_x - 1, at_y - 1, at_x + w, at_y + h});
  DrawOutlined(at_x, at_y, text, colour, outline, font);
}

}  // namespace

CubBriefingArrow_CL::~CubBriefingArrow_CL() {
  if (LabelFont != -1) DeleteFontToHandle(LabelFont);
}

void CubBriefingArrow_CL::BuildModel(std::uint8_t /*far_flag*/) {
  std::uint32_t n = 0;
  for (const CubWaypoint* w = RouteList; w && n < kMaxPoints; w = w->next, ++n) {
    Points[n].x = w->x - Pose.x;
    Points[n].y = w->y - Pose.y;
    Points[n].z = w->z - Pose.z;
  }
  ModelPoints = Points;
  ModelPointCount = n;
}

void CubBriefingArrow_CL::AppendWaypoint(const CubWaypoint& waypoint) {
  CubObj3d_CL::AppendWaypoint(waypoint);
  BuildModel(0);
}

void CubBriefingArrow_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                 const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  // Every point is projected wherever the camera is.
  DrawDistance = kFarAway;
  DetailDistance = kFarAway;
  Bearing = 9000;
  Head = Pose;
  if (Kind == CubBriefingArrowKind::Own) {
    if (LabelFont != -1) DeleteFontToHandle(LabelFont);
    LabelFont = CreateFontToHandle(nullptr, 14, 1, DX_FONTTYPE_NORMAL);
  }
  BuildModel(0);
}

void CubBriefingArrow_CL::Update() {
  if (!RunScenarioPass()) return;
  CubObj3d_CL::Update();
}

void CubBriefingArrow_CL::DrawRoute(std::uint32_t t) {
  unsigned int colour = GetColor(255, 255, 0);
  std::int32_t w = 8;
  if (Kind == CubBriefingArrowKind::Blue) {
    colour = GetColor(20, 145, 255);
    w = 6;
  } else if (Kind == CubBriefingArrowKind::Red) {
    colour = GetColor(255, 0, 0);
    w = 6;
  }
  std::int32_t prev_x = Pose.x, prev_z = Pose.z;
  ScreenPoint previous{Pose.screenX + kShiftX, Pose.screenY + kShiftY};
  std::int64_t prev_time = 0;
  Head = Pose;
  CubAngles camera;
  System->Camera.GetAngles(&camera);
  const std::int32_t h = camera.heading;

  // Waypoints past the model's points have no place on the screen.
  const std::uint32_t n = ModelPointCount;
  if (n <= 1) {
    DrawCircle(previous.x, previous.y, w * 3 / 2, colour, 1);
    return;
  }
  const std::int64_t now = t;
  ScreenPoint current = previous;
  std::int32_t r = 0;
  std::uint32_t i = 0;
  for (const CubWaypoint* wp = RouteList; wp && i < n; wp = wp->next, ++i) {
    current = {Points[i].screenX + kShiftX, Points[i].screenY + kShiftY};
    Bearing = CubCommonCalc_CL::GetVectorAngle(wp->x - prev_x, prev_z - wp->z);
    r = CubCommonCalc_CL::NormalizeAngle(Bearing - h);
    const std::int64_t arrival = wp->timeout;
    if (arrival < now) {
      Head.x = wp->x, Head.y = wp->y, Head.z = wp->z;
      if (i + 1 == n) {
        DrawBand(current, previous, w, r, colour);
        break;
      }
      DrawCircle(current.x, current.y, w - 1, colour, 1);
      DrawBand(current, previous, w, r, colour);
      previous = current;
      prev_x = wp->x, prev_z = wp->z;
      prev_time = arrival;
      continue;
    }
    // A fast segment is covered in a quarter of its time.
    const std::int64_t reached =
        wp->kind != 0 ? prev_time + (arrival - prev_time) / 4 : arrival;
    if (reached < now) {
      Head.x = wp->x, Head.y = wp->y, Head.z = wp->z;
    } else if (reached == prev_time) {
      // Nothing of the segment is covered yet, and 0 / 0 has no answer.
      current = previous;
      break;
    } else {
      const double f = static_cast<double>(now - prev_time) /
                       static_cast<double>(reached - prev_time);
      current.x = previous.x + static_cast<std::int32_t>(f * (current.x - previous.x));
      current.y = previous.y + static_cast<std::int32_t>(f * (current.y - previous.y));
      Head.x += static_cast<std::int32_t>(f * (static_cast<double>(wp->x) - Head.x));
      Head.y += static_cast<std::int32_t>(f * (static_cast<double>(wp->y) - Head.y));
      Head.z += static_cast<std::int32_t>(f * (static_cast<double>(wp->z) - Head.z));
    }
    DrawBand(current, previous, w, r, colour);
    break;
  }
  DrawHead(current, w, r, colour);
}

void CubBriefingArrow_CL::DrawLabel(std::uint32_t t) {
  LabelSpace screen;
  DrawLabel(t, &screen);
}

void CubBriefingArrow_CL::DrawLabel(std::uint32_t t, LabelSpace* space) {
  if (Kind != CubBriefingArrowKind::Own) return;
  const unsigned int text = GetColor(250, 150, 50);
  const unsigned int outline = GetColor(70, 50, 10);
  std::uint32_t i = 0;
  for (const CubWaypoint* wp = RouteList; wp && i < ModelPointCount; wp = wp->next, ++i) {
    const std::int32_t x = Points[i].screenX, y = Points[i].screenY;
    if (t > wp->timeout) {
      const std::int64_t s = (static_cast<std::int64_t>(wp->timeout) - 31) / 15;
      char clock[32];
      std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>((s / 60) % 60),
                    static_cast<int>(s % 60));
      PlaceLabel(x, y, clock, text, outline, LabelFont, space);
      continue;
    }
    if (wp->kind == 1) PlaceLabel(x, y, "RESUPPLY", text, outline, LabelFont, space);
    if (wp->kind == 2) PlaceLabel(x, y, "SWEEP", text, outline, LabelFont, space);
    return;
  }
}
