// The DLS panel: the small tactical display in the lower left corner, built on
// the back buffer before the frame into three 140 x 200 pictures, and the
// contact alarms and radio calls it raises.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Control/Hud/cub_game_gui_base.h"
#include "Control/Hud/cub_hud_units.h"
#include "Control/cub_common_calc.h"
#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

using namespace CubHudUnits;

namespace {

// Headings, turret yaw and sector angles are in hundredths of a degree, so 18000 is half a turn.
constexpr double kRadiansPerHundredth = 3.14159265358979323846 / 18000.0;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

void BlendOff() { SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255); }

// The point at angle g (1/100 degree) and distance r from (cx, cy).
void ArcPoint(std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t g, std::int32_t* x,
              std::int32_t* y) {
  // Sine goes to x and cosine to y, and screen y grows downward, so 0 points down, 9000 right and
  // 18000 up. From (70, 130) with r = 60, angle 18000 gives (70, 70). Callers add 18000 to make
  // "ahead" point up.
  const double a = g * kRadiansPerHundredth;
  *x = cx + static_cast<std::int32_t>(std::sin(a) * r);
  *y = cy + static_cast<std::int32_t>(std::cos(a) * r);
}

// Steps i = 0 to 10 sweep from d + h down to d - h: with d = 18000 and h = 6000 they run from
// 24000 through 18000 at i = 5 to 12000.
std::int32_t ArcAngle(std::int32_t d, std::int32_t h, int i) {
  return d + h - static_cast<std::int32_t>(i / 10.0 * 2 * h);
}

// The end of a unit's 8-pixel heading tick at angle c degrees.
void Tick(std::int32_t x, std::int32_t y, std::int32_t c, unsigned int colour) {
  // Takes whole degrees, unlike ArcPoint, but with the same directions: 180 draws the tick
  // straight up.
  const double a = c * kRadiansPerDegree;
  DrawLine(x, y, x + static_cast<std::int32_t>(std::sin(a) * 8),
           y + static_cast<std::int32_t>(std::cos(a) * 8), colour);
}

// Only structures of these types are painted on the map picture; a type left out stays invisible
// there.
constexpr std::int32_t kStructureTypes[] = {12000, 12001, 12002, 12020, 12030, 12031, 12033,
                                            12036, 12040, 12041, 12043, 12044, 12050, 12051,
                                            12052, 12053, 12054, 12055, 12056, 12057, 12058,
                                            12062, 31017, 50360};

}  // namespace

// Rotates in place about the origin, so callers add the panel's centre afterwards. With 9000, (0,
// -10) becomes (-10, 0): a point above the centre moves to its left.
void CubGameGui_CL::RotatePoint(std::int32_t* x, std::int32_t* y, std::int32_t angle) {
  const double a = angle * kRadiansPerHundredth;
  const double c = std::cos(a), s = std::sin(a);
  // Both inputs are copied first, because the second result still needs the old x after *x has
  // been overwritten.
  const double x0 = *x, y0 = *y;
  *x = static_cast<std::int32_t>(x0 * c + y0 * s);
  *y = static_cast<std::int32_t>(y0 * c - x0 * s);
}

// Eleven arc points give ten chords, closed by a line from the centre to each end.
void CubGameGui_CL::DrawSectorOutline(std::int32_t cx, std::int32_t cy, std::int32_t r,
                                      std::int32_t d, std::int32_t h, unsigned int colour) {
  std::int32_t px[11], py[11];
  for (int i = 0; i <= 10; ++i) ArcPoint(cx, cy, r, ArcAngle(d, h, i), &px[i], &py[i]);
  DrawLine(cx, cy, px[0], py[0], colour);
  for (int i = 1; i <= 10; ++i) DrawLine(px[i - 1], py[i - 1], px[i], py[i], colour);
  DrawLine(cx, cy, px[10], py[10], colour);
}

// For half angles up to 9000, the fan from the first arc point fills the area between arc and
// chord, and the last triangle fills from the chord to the centre.
void CubGameGui_CL::DrawSector(std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t d,
                               std::int32_t h, unsigned int colour) {
  std::int32_t px[11], py[11];
  for (int i = 0; i <= 10; ++i) ArcPoint(cx, cy, r, ArcAngle(d, h, i), &px[i], &py[i]);
  for (int i = 0; i <= 10; ++i) {
    // Keeps the index from reaching -1. The triangles for i = 0 and 1 repeat a point and so cover
    // no area.
    const int prev = i == 0 ? 0 : i - 1;
    DrawTriangle(px[0], py[0], px[prev], py[prev], px[i], py[i], colour, 1);
  }
  DrawTriangle(cx, cy, px[0], py[0], px[10], py[10], colour, 1);
}

// Fills the band between the two radii as ten four-sided pieces, each made of two triangles.
void CubGameGui_CL::DrawRingSector(std::int32_t cx, std::int32_t cy, std::int32_t r1,
                                   std::int32_t r2, std::int32_t d, std::int32_t h,
                                   unsigned int colour) {
  std::int32_t ix0, iy0, ox0, oy0;
  ArcPoint(cx, cy, r1, ArcAngle(d, h, 0), &ix0, &iy0);
  ArcPoint(cx, cy, r2, ArcAngle(d, h, 0), &ox0, &oy0);
  for (int i = 1; i <= 10; ++i) {
    std::int32_t ix, iy, ox, oy;
    ArcPoint(cx, cy, r1, ArcAngle(d, h, i), &ix, &iy);
    ArcPoint(cx, cy, r2, ArcAngle(d, h, i), &ox, &oy);
    DrawTriangle(ix, iy, ix0, iy0, ox0, oy0, colour, 1);
    DrawTriangle(ox0, oy0, ox, oy, ix, iy, colour, 1);
    // The far edge of this piece becomes the near edge of the next, so neighbouring pieces share
    // their corners and leave no gap.
    ix0 = ix, iy0 = iy, ox0 = ox, oy0 = oy;
  }
}

void CubGameGui_CL::PanelPoint(const CubPose& player, std::int32_t yaw, std::int32_t x,
                               std::int32_t z, std::int32_t* u, std::int32_t* v) const {
  *u = static_cast<std::int32_t>((std::int64_t{player.x} - x) / 1800);
  *v = static_cast<std::int32_t>((std::int64_t{z} - player.z) / 1800);
  // Offsets are scaled to 1800 world units per pixel before turning, and the player's place (70,
  // 130) is added after, so the map turns about the player. A point 18000 further in z lands at
  // (70, 140) with yaw 0 and at (70, 120) with yaw 18000. The subtraction is done in 64 bits so
  // distant coordinates can't overflow.
  RotatePoint(u, v, yaw);
  *u += 70;
  *v += 130;
}

// Paints the whole map once, north-south flipped against z, for DrawDlsMap to turn and stretch
// each time. It draws on the back buffer and wipes it, so it must not run in the middle of a
// frame's drawing.
void CubGameGui_CL::BuildMapPicture() {
  if (!System) return;
  const CubGround_CL* ground = System->ObjectManager.GetGround();
  // A side of 30 or less would leave a picture with no size; returning here keeps the earlier
  // picture.
  if (!ground || ground->MapWidth <= 30 || ground->MapHeight <= 30) return;
  // A cell is 3072 world units and a pixel 1226, after 30 cells are taken off: a width of 256
  // gives 226 * 3072 / 1226 = 566 pixels.
  const std::int32_t pw = static_cast<std::int32_t>((std::int64_t{ground->MapWidth} - 30) * 3072 / 1226);
  const std::int32_t ph = static_cast<std::int32_t>((std::int64_t{ground->MapHeight} - 30) * 3072 / 1226);
  const std::int32_t hx = pw / 2, hy = ph / 2;
  // The old picture is released before its handle is replaced, so rebuilding doesn't leak; -1
  // means there is none yet.
  if (MapPicture != -1) DeleteGraph(MapPicture);
  MapPicture = MakeScreen(pw, ph, 0);
  ClsDrawScreen();
  BlendOff();
  DrawBox(0, 0, kScreenWidth, kScreenHeight, GetColor(0, 0, 0), 1);
  DrawModiGraph(0, 0, pw, 0, pw, ph, 0, ph, MapDetailPicture, 0);
  for (int row = 0; row < CubObjectManager_CL::kGridSize; ++row) {
    for (int column = 0; column < CubObjectManager_CL::kGridSize; ++column) {
      for (CubObjectListNode* n = System->ObjectManager.GridB[row][column].first; n; n = n->next) {
        CubObjBase_CL* o = n->object;
        if (!o || o->GetCollisionClass() != kCollisionStructure) continue;
        const std::int32_t type = o->GetTypeId();
        if (std::find(std::begin(kStructureTypes), std::end(kStructureTypes), type) ==
            std::end(kStructureTypes))
          continue;
        const CubPose p = o->GetPose();
        const CubBoundingBox b = o->GetBoundingBox();
        // Height is subtracted because y falls going up, which is why the shade uses the absolute
        // value. A top at -10000 gives 50 + 102 = 152.
        const std::int64_t top = std::int64_t{p.y} + b.yBottom - b.height;
        // Towers past 20000 would wrap to dark; the tallest stay white.
        const std::int64_t g = std::min<std::int64_t>(50 + std::llabs(top) * 205 / 20000, 255);
        // World coordinates count from the map's centre, hence the hx and hy offsets. z is
        // subtracted because screen y grows downward.
        const std::int64_t x1 = std::int64_t{p.x} + b.xMin, z1 = std::int64_t{p.z} + b.zMin;
        DrawBox(static_cast<int>(hx + x1 / 1226), static_cast<int>(hy - z1 / 1226),
                static_cast<int>(hx + (x1 + b.sizeX) / 1226),
                static_cast<int>(hy - (z1 + b.sizeZ) / 1226),
                GetColor(static_cast<int>(g), static_cast<int>(g), static_cast<int>(g)), 1);
      }
    }
  }
  // The copy has to come before the clear, or the picture would be blank.
  GetDrawScreenGraph(0, 0, pw, ph, MapPicture);
  ClsDrawScreen();
}

// Paints filled zones from dimmest to brightest: friends, then types 9996 to 9999, then the
// player. Later fills cover earlier ones, so the order decides what shows where zones overlap.
void CubGameGui_CL::RenderRangePanel() {
  if (!System) return;
  CubPlayer_CL* player = CubPlayerOf(System->ObjectManager.GetPlayer());
  if (!player) return;
  BlendOff();
  DrawBox(0, 0, 140, 200, GetColor(0, 0, 0), 1);
  // The blank panel is still captured, so the zones of an earlier frame don't linger while the
  // view is blocked.
  if (player->RemoteViewBlocked == 1) {
    GetDrawScreenGraph(0, 0, 140, 200, PanelRanges);
    ClsDrawScreen();
    return;
  }
  const CubPose pp = player->GetPose();
  const std::int32_t a = player->GetAngles().heading;
  auto zone = [&](CubObjBase_CL* u, bool all_round_case, unsigned int colour) {
    std::int32_t x, y;
    PanelPoint(pp, a, u->PreviousPose.x, u->PreviousPose.z, &x, &y);
    const Ranges r = RangesOf(u);
    // A half angle of 36000 is drawn as one plain circle in the first pass; the second pass turns
    // this case off and goes through the sector.
    if (all_round_case && r.halfAngle == 36000) {
      DrawCircle(x, y, static_cast<std::uint32_t>(r.inArc) / 1800, colour, 1);
      return;
    }
    // A unit aiming along the player's heading gives 18000, straight up. With the player at 9000
    // and the unit at 0 it is 27000, to the left. Radii use PanelPoint's scale, so a range of
    // 90000 is 50 pixels.
    DrawSector(x, y, static_cast<std::uint32_t>(r.inArc) / 1800,
               a - u->GetAimAngles().heading + 18000, r.halfAngle, colour);
    DrawCircle(x, y, static_cast<std::uint32_t>(r.outsideArc) / 1800, colour, 1);
  };
  const unsigned int dim = GetColor(20, 70, 100);
  for (CubUnitListNode* n = System->ObjectManager.Units.first; n; n = n->next) {
    CubObjBase_CL* u = n->object;
    if (!u || u == player || !IsFriend(u) || NoSensorArc(u) || AirTargetsOnly(u)) continue;
    zone(u, true, dim);
  }
  const unsigned int wing = GetColor(0, 90, 170);
  for (CubUnitListNode* n = System->ObjectManager.Units.first; n; n = n->next) {
    CubObjBase_CL* u = n->object;
    if (!u || u == player || !IsFriend(u)) continue;
    const std::int32_t type = u->GetTypeId();
    if (type >= 9996 && type <= 9999) zone(u, false, wing);
  }
  const Ranges own = RangesOf(player);
  if (own.outsideArc != 0)
    DrawCircle(70, 130, static_cast<std::uint32_t>(own.outsideArc) / 1800, wing, 1);
  // Turret yaw is relative to the hull, and the panel already turns with the hull, so the player's
  // heading isn't needed here.
  if (own.halfAngle != 0)
    DrawSector(70, 130, static_cast<std::uint32_t>(own.inArc) / 1800, 18000 - player->TurretYaw,
               own.halfAngle, wing);
  if (player->GetMachineKind() == 90002) {
    const unsigned int c = GetColor(255, 255, 100);
    // The yaw is cut to whole degrees by the integer division: 4550 gives 180 - 45 = 135.
    const double e = 180 - player->TurretYaw / 100;
    // Despite its name, deg receives a sine or cosine, not an angle.
    auto at = [](double deg, double r, double c0) { return static_cast<std::int32_t>(deg * r + c0); };
    const std::int32_t tx = at(std::sin(e * kRadiansPerDegree), 60, 70);
    const std::int32_t ty = at(std::cos(e * kRadiansPerDegree), 60, 130);
    DrawLine(70, 130, tx, ty, c);
    // The arrow's barbs start 5 degrees to either side at radius 55 and meet at the tip, at radius
    // 60.
    for (double side : {5.0, -5.0}) {
      const double b = (e + side) * kRadiansPerDegree;
      DrawLine(at(std::sin(b), 55, 70), at(std::cos(b), 55, 130), tx, ty, c);
    }
    DrawCircle(70, 130, 38, c, 0);
  }
  GetDrawScreenGraph(0, 0, 140, 200, PanelRanges);
  ClsDrawScreen();
}

// Raises the sounds and radio calls for a newly shown hostile. The timers are shared by all
// contacts, so several appearing together don't each sound. They are only started here, not
// counted down. A locked camera mutes the output but still lets the timers start.
void CubGameGui_CL::ContactRules(CubObjBase_CL* unit) {
  CubSystemManager_CL& root = *System;
  const bool locked = root.Camera.IsLocked();
  const std::int32_t type = unit->GetTypeId();
  if (root.FrameCounter > 300) {
    // An alert needs its own timer at 0 and the other at 300 or less. As a timer starts at 375, it
    // holds the other kind back until it has dropped by 75; the new alert then cancels the older
    // timer.
    auto raise = [&](std::int32_t& timer, std::int32_t& other) {
      if (timer != 0 || other > 300) return;
      if (!locked) root.SoundManager.PlaySe(100, 0, 255, -1);
      timer = 375;
      other = 0;
    };
    if (TypeIn(type, {8, 21, 22})) raise(AircraftAlertTimer, KervAlertTimer);
    if (TypeIn(type, {16, 19, 24, 27, 35, 50127})) raise(KervAlertTimer, AircraftAlertTimer);
  }
  const bool command_vehicle = root.ObjectManager.CommandVehicleFlag == 1;
  const bool aircraft = unit->AirFlag == 1;
  // The unsigned cast makes a negative distance huge, so it counts as far away.
  if (static_cast<std::uint32_t>(unit->PreviousPose.distance) <= 135000) {
    if (ContactAlarmTimer == 0) {
      ContactAlarmTimer = 150;
      root.SoundManager.StopSe(15);
      if (!locked) root.SoundManager.PlaySe(15, 0, 255, -1);
    }
    // Near contacts start this timer even when no message goes out, so an aircraft close by also
    // holds back the next report.
    if (ContactReportTimer == 0) {
      ContactReportTimer = 300;
      if (command_vehicle && !aircraft && !locked)
        root.SoundManager.QueueRadioMessage(0, unit->ObjectId, 0, 0);
    }
  } else if (ContactReportTimer == 0 && command_vehicle && !aircraft) {
    // Far contacts use message 6 instead of 0, and start the timer only with a command vehicle
    // present and a contact that isn't airborne.
    if (!locked) root.SoundManager.QueueRadioMessage(6, unit->ObjectId, 0, 0);
    ContactReportTimer = 300;
  }
}

// Draws each layer in the back buffer's top left corner, captures it and clears the buffer before
// the next. The zones are rebuilt even when the panel is hidden.
void CubGameGui_CL::DrawDlsMap() {
  RenderRangePanel();
  if (!System) return;
  CubSystemManager_CL& root = *System;
  CubPlayer_CL* player = CubPlayerOf(root.ObjectManager.GetPlayer());
  if (!player) return;
  if (Visible == 1) {
    // While a remote view is on, the terrain and marker pictures keep their last content and the
    // machine's own map drawing is skipped.
    if (player->RemoteViewId != 0) return;
    const CubPose pp = player->GetPose();
    const std::int32_t a = player->GetAngles().heading;
    const std::int32_t t = static_cast<std::int32_t>(root.FrameCounter);
    const CubGround_CL* ground = root.ObjectManager.GetGround();
    // Without a ground the size falls back to 30, which makes the extents 0 and all four corners
    // coincide.
    const std::int64_t w = ground ? ground->MapWidth : 30, h = ground ? ground->MapHeight : 30;
    const auto hw = static_cast<std::int32_t>((w - 30) * 3072 / 2);
    const auto hh = static_cast<std::int32_t>((h - 30) * 3072 / 2);
    std::int32_t cx[4], cy[4];  // top-left, top-right, bottom-right, bottom-left
    // The corner order must match the picture's: its top left is -x, +z, the same flip
    // BuildMapPicture uses. Turning the corners turns the whole map.
    PanelPoint(pp, a, -hw, hh, &cx[0], &cy[0]);
    PanelPoint(pp, a, hw, hh, &cx[1], &cy[1]);
    PanelPoint(pp, a, hw, -hh, &cx[2], &cy[2]);
    PanelPoint(pp, a, -hw, -hh, &cx[3], &cy[3]);

    BlendOff();
    DrawBox(0, 0, 140, 200, GetColor(10, 10, 10), 1);
    DrawModiGraph(cx[0], cy[0], cx[1], cy[1], cx[2], cy[2], cx[3], cy[3], MapPicture, 0);
    GetDrawScreenGraph(0, 0, 140, 200, PanelTerrain);
    ClsDrawScreen();

    DrawLine(70, 0, 70, 200, GetColor(120, 120, 50));
    DrawLine(0, 130, 140, 130, GetColor(120, 120, 50));
    const unsigned int white = GetColor(255, 255, 255);
    for (int i = 0; i < 4; ++i) DrawLine(cx[i], cy[i], cx[(i + 1) % 4], cy[(i + 1) % 4], white);

    const Ranges own = RangesOf(player);
    const unsigned int zone = GetColor(200, 200, 100);
    if (own.outsideArc != 0)
      DrawCircle(70, 130, static_cast<std::uint32_t>(own.outsideArc) / 1800, zone, 0);
    if (own.halfAngle != 0)
      DrawSectorOutline(70, 130, static_cast<std::uint32_t>(own.inArc) / 1800,
                        18000 - player->TurretYaw, own.halfAngle, zone);

    // The route, numbered from 1 in list order; hidden nodes keep their number.
    const unsigned int green = GetColor(0, 200, 0);
    const unsigned int black = GetColor(0, 0, 0);
    // A line needs two nodes, so the loop stops at the last one and a route of a single node draws
    // none.
    for (CubWaypoint* wp = player->RouteList; wp && wp->next; wp = wp->next) {
      std::int32_t x1, y1, x2, y2;
      PanelPoint(pp, a, wp->x, wp->z, &x1, &y1);
      PanelPoint(pp, a, wp->next->x, wp->next->z, &x2, &y2);
      DrawLine(x1, y1, x2, y2, green);
    }
    DrawRouteMarks(*player, true, pp, a, black, green);

    std::int32_t contacts = 0;
    // With the view blocked no unit is drawn or counted, so the quiet timer below runs as it does
    // for an empty panel.
    if (player->RemoteViewBlocked == 0) {
      const unsigned int blue = GetColor(0, 150, 255), red = GetColor(255, 50, 0);
      const unsigned int yellow = GetColor(255, 255, 0);
      // Seven frames on, seven off; airborne units are painted over in yellow during the on half.
      const bool blink = t % 14 < 7;
      for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next) {
        CubObjBase_CL* u = n->object;
        if (!ShownOnPanel(u, player, t)) continue;
        std::int32_t x, y;
        PanelPoint(pp, a, u->PreviousPose.x, u->PreviousPose.z, &x, &y);
        // Both headings are cut to whole degrees for Tick. A unit heading the player's way gives
        // 180, straight up; one at 9000 with the player at 0 gives 90, to the right.
        const std::int32_t c = 180 - u->GetAngles().heading / 100 + a / 100;
        const std::int32_t type = u->GetTypeId();
        const bool air = u->AirFlag == 1;
        if (IsFriend(u)) {
          if (TypeIn(type, {4, 5, 6, 33, 43, 8999, 9994, 9995, 9996, 9997, 9998, 9999, 10001,
                            10004, 11000, 99997}))
            DrawCircle(x, y, 3, blue, 0);
          else
            DrawBox(x - 1, y - 1, x + 2, y + 2, blue, 1);
          Tick(x, y, c, blue);
          if (air && blink) {
            if (TypeIn(type, {4, 33, 8999, 9994, 10001, 10004, 11000}))
              DrawCircle(x, y, 3, yellow, 1);
            else
              DrawBox(x - 1, y - 1, x + 2, y + 2, yellow, 1);
            Tick(x, y, c, yellow);
          }
          // Leaving here keeps friends out of the contact count and away from ContactRules.
          continue;
        }
        ++contacts;
        // Drawn before the red mark, which covers its middle and leaves a white rim two pixels
        // wide while the unit's cooldown runs.
        if (u->FireCooldown != 0) DrawBox(x - 4, y - 4, x + 5, y + 5, white, 1);
        DrawBox(x - 2, y - 2, x + 3, y + 3, red, 1);
        Tick(x, y, c, red);
        if (air && blink) {
          DrawBox(x - 2, y - 2, x + 3, y + 3, yellow, 1);
          Tick(x, y, c, yellow);
        }
        // The flag is set on the unit itself, so the rules run once for it and not again until the
        // flag is cleared.
        if (u->ContactShown == 0) {
          u->ContactShown = 1;
          ContactRules(u);
        }
      }
    }
    LastContacts = contacts;

    const unsigned int yellow = GetColor(255, 255, 0);
    DrawBox(68, 128, 73, 133, yellow, 1);
    // With no range to draw, no sector shows where the turret points, so a short line does it
    // instead.
    if (own.outsideArc == 0 && own.inArc == 0) {
      const double e = (18000 - player->TurretYaw) * kRadiansPerHundredth;
      DrawLine(70, 130, static_cast<std::int32_t>(std::sin(e) * 8 + 70),
               static_cast<std::int32_t>(std::cos(e) * 8 + 130), yellow);
    }
    if (root.Director.MachineKind == 5) DrawLinkLines(*player);
    GetDrawScreenGraph(0, 0, 140, 200, PanelMarkers);
    ClsDrawScreen();

    // The commander's call when the panel has stayed empty.
    if (contacts != 0) {
      // Any contact restarts the wait. The first empty frame then sets 150 and the following ones
      // count it down to the call.
      QuietTimer = 0;
    } else if (QuietTimer == 0) {
      QuietTimer = 150;
    } else if (--QuietTimer == 0) {
      if (root.ObjectManager.CommandVehicleFlag == 1 && player->IsInputEnabled()) {
        const std::int32_t message = root.CommonCalc.Random(100) < 50 ? 8 : 11;
        if (!root.Camera.IsLocked()) root.SoundManager.QueueRadioMessage(message, 0, 0, 0);
        // After a call the next wait is 900 frames, even if a locked camera muted it. If the
        // conditions for a call fail, the timer stays at 0 and the next empty frame starts again
        // from 150.
        QuietTimer = 900;
      }
    }
  }
  // Runs for a hidden panel too, after the captures, so what it draws isn't part of the three
  // pictures.
  if (PlayerHud) PlayerHud->DrawOnMap();
}

// Coordinates are relative to the panel, so this has to be called before the markers are captured.
void CubGameGui_CL::DrawLinkLines(const CubPlayer_CL& player) {
  const unsigned int white = GetColor(255, 255, 255);
  if (player.RemoteViewBlocked == 1) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 150);
    DrawBox(0, 0, 140, 18, GetColor(255, 170, 0), 1);
    BlendOff();
    DrawStringToHandle(5, 5, "DLS failed.", white, Font9);
    DrawStringToHandle(85, 5, "GainLv:", white, Font9);
    return;
  }
  // The more trees around, the weaker the link.
  const std::uint32_t cover = player.CoverCount;
  // Up to 1 gives three bars, 2 or 3 two, 4 or 5 one, and from 6 on none.
  const char* gain = cover <= 1   ? "GainLv:|||"
                     : cover <= 3 ? "GainLv: ||"
                     : cover <= 5 ? "GainLv:  |"
                                  : "GainLv:";
  const unsigned int blue = GetColor(0, 0, 255);
  // Two blue copies, one pixel up-left and one down-right, give the white text an outline; the
  // white must come last.
  DrawStringToHandle(84, 4, gain, blue, Font9);
  DrawStringToHandle(86, 6, gain, blue, Font9);
  DrawStringToHandle(85, 5, gain, white, Font9);
}

// Lays the three pictures over each other at (10, 270), terrain lowest and markers on top. The
// terrain goes down twice, the second time added to itself to brighten it.
void CubGameGui_CL::DrawPanelComposition(CubPlayer_CL& player) {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 180);
  DrawGraph(10, 270, PanelTerrain, 1);
  SetDrawBlendMode(DX_BLENDMODE_ADD, 180);
  DrawGraph(10, 270, PanelTerrain, 1);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
  DrawGraph(10, 270, PanelRanges, 1);
  BlendOff();
  DrawGraph(10, 270, PanelMarkers, 1);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
  if (FlashFrames > 0) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
    // The flash covers the side the bearing falls on, split at the player's point, x 80 and y 400:
    // around 0 the strip below, around -9000 the right half, around 9000 the left half. Bearings
    // left over, near half a turn, keep the upper part set as default.
    const std::int32_t b = player.HitBearing;
    int x1 = 10, y1 = 270, x2 = 150, y2 = 400;
    if (b >= -4500 && b < 4500) {
      x1 = 10, y1 = 400, x2 = 150, y2 = 470;
    } else if (b >= -13500 && b < -4500) {
      x1 = 80, y1 = 270, x2 = 150, y2 = 470;
    } else if (b >= 4500 && b < 13500) {
      x1 = 10, y1 = 270, x2 = 80, y2 = 470;
    }
    DrawBox(x1, y1, x2, y2, GetColor(255, 0, 0), 1);
    BlendOff();
  }
  // 64 bits: judges raise the hit points to the largest int.
  const std::int64_t max_hp = player.MaxHitPoints > 0 ? player.MaxHitPoints : 1;
  // A maximum of 0 or less was replaced by 1 to avoid dividing by zero. 180 of 500 points gives
  // 36.
  const std::int64_t d = std::int64_t{player.GetHitPoints()} * 100 / max_hp;
  // The picture steps at 50, 36 and 16 percent: 36 still picks picture 1, 35 picks 2. Below 16 it
  // alternates between 2 and 3 every frame, which makes it flicker.
  std::int32_t frame;
  if (d >= 50)
    frame = 0;
  else if (d >= 36)
    frame = 1;
  else if (d >= 16)
    frame = 2;
  else
    frame = System->FrameCounter % 2 == 0 ? 2 : 3;
  DrawGraph(5, 254, DamageFrames[frame], 1);
  LastDamageFrame = frame;
}
