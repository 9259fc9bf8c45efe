// The full-screen DLS map of the remote view: its transform, drawing, and the
// picking and selection the player's map keys and the command menus use.
#include <algorithm>
#include <cmath>

#include "Control/Hud/cub_hud_units.h"
#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

using namespace CubHudUnits;

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr double kRadiansPerHundredth = kRadiansPerDegree / 100.0;

void BlendOff() { SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255); }

// Angle 0 points down the screen, because y grows downwards; 90 points right and 180 up. This is
// why callers add half a turn to a heading.
void Tick(std::int32_t x, std::int32_t y, std::int32_t deg, unsigned int colour) {
  const double a = deg * kRadiansPerDegree;
  DrawLine(x, y, x + static_cast<std::int32_t>(std::sin(a) * 8),
           y + static_cast<std::int32_t>(std::cos(a) * 8), colour);
}

// Half-extents of the mission map in world units, from the ground's cells.
void MapHalfExtents(CubSystemManager_CL* root, std::int64_t extra_cells, std::int64_t* hw,
                    std::int64_t* hh) {
  // Without a ground the map counts as 30 by 30 cells, which gives half-extents of 0 when no extra
  // cells are asked for.
  const CubGround_CL* g = root ? root->ObjectManager.GetGround() : nullptr;
  // Thirty cells of the ground lie outside the mission map: a width of 50 gives 20 * 3072 / 2 =
  // 30720 to each side of the origin.
  const std::int64_t w = g ? g->MapWidth : 30, h = g ? g->MapHeight : 30;
  *hw = (w - 30 + extra_cells) * 3072 / 2;
  *hh = (h - 30 + extra_cells) * 3072 / 2;
}

}  // namespace

// Turns a world position into a screen position with the player at the centre. World x runs
// against screen x and z runs down the screen. At zoom 1 a pixel is 900 units, so with no rotation
// or pan and the player at the origin, x = -90000, z = 45000 lands at 420, 290.
void CubGameGui_CL::MapPoint(const CubPose& player, std::int32_t x, std::int32_t z,
                             std::int32_t* sx, std::int32_t* sy) const {
  const double s = 900.0 / MapZoom;
  std::int32_t u = static_cast<std::int32_t>((static_cast<double>(player.x) - x) / s);
  std::int32_t v = static_cast<std::int32_t>((static_cast<double>(z) - player.z) / s);
  // The rotation is about the player and has to come before the pan is added; the other way round,
  // the pan would turn with the map.
  RotatePoint(&u, &v, MapRotation);
  *sx = u + 320 + MapPanX;
  *sy = v + 240 + MapPanY;
}

// The extra cells widen the whole extent, half of them on each side: 50 lets units through up to
// 25 cells beyond the edge. Units exactly on the limit count as inside.
bool CubGameGui_CL::WithinUnitBounds(const CubObjBase_CL* unit, std::int64_t extra_cells) const {
  std::int64_t hw, hh;
  MapHalfExtents(System, extra_cells, &hw, &hh);
  const CubPose& p = unit->PreviousPose;
  return -hw <= p.x && p.x <= hw && -hh <= p.z && p.z <= hh;
}

// Undoes MapPoint in reverse order: pan, rotation, scale, then the player's position. Both
// arguments are overwritten, going in as screen x and y and coming out as world x and z.
void CubGameGui_CL::ScreenToWorld(std::int32_t* x, std::int32_t* y) const {
  std::int32_t dx = *x - 320 - MapPanX;
  std::int32_t dy = *y - 240 - MapPanY;
  RotatePoint(&dx, &dy, -MapRotation);
  // World units per pixel, cut to a whole number: 450 at zoom 2.
  const auto scale = static_cast<std::int32_t>(900.0 / MapZoom);
  CubPose pp;
  if (System)
    if (CubObjBase_CL* p = System->ObjectManager.GetPlayer()) pp = p->GetPose();
  *x = static_cast<std::int32_t>(pp.x - std::int64_t{dx} * scale);
  *y = static_cast<std::int32_t>(pp.z + std::int64_t{dy} * scale);
}

// Points on the edge itself do not count. With half-extents of 0, as without a ground, no point is
// on the map.
bool CubGameGui_CL::IsOnMap(std::int16_t x, std::int16_t y) const {
  std::int32_t wx = x, wz = y;
  ScreenToWorld(&wx, &wz);
  std::int64_t hw, hh;
  MapHalfExtents(System, 0, &hw, &hh);
  return -hw < wx && wx < hw && -hh < wz && wz < hh;
}

// Returns the id of the friendly unit nearest to the point, or 0 if none is near enough. The
// player's own machine is never picked.
std::int32_t CubGameGui_CL::PickUnitAt(std::int16_t x, std::int16_t y) {
  if (!System) return 0;
  CubPlayer_CL* player = CubPlayerOf(System->ObjectManager.GetPlayer());
  if (!player) return 0;
  const CubPose pp = player->GetPose();
  std::int32_t best_id = 0;
  // The comparison below is strict, so a unit has to be within 16 pixels; of two at the same
  // distance the first in the list stays.
  std::int32_t best = 17;
  for (CubUnitListNode* n = System->ObjectManager.Units.first; n; n = n->next) {
    CubObjBase_CL* u = n->object;
    if (!u || u == player || !IsFriend(u) || !WithinUnitBounds(u, 0)) continue;
    if (u->PreviousPose.y <= -200000) continue;
    std::int32_t sx, sy;
    MapPoint(pp, u->PreviousPose.x, u->PreviousPose.z, &sx, &sy);
    const std::int32_t d = Hypot2D(sx - x, sy - y);
    if (d < best) {
      best = d;
      best_id = u->ObjectId;
      // The old selection is dropped only when a unit is hit, so a click on empty map keeps it.
      player->ClearSelectedUnits();
    }
  }
  return best_id;
}

// Replaces the selection with the friendly units inside the rectangle. Unlike in PickUnitAt, the
// old selection goes first, so an empty rectangle leaves nothing selected. The point has to be the
// top left corner: a negative width or height matches no unit. Units on the border are included.
bool CubGameGui_CL::SelectUnitsInRect(std::int16_t x, std::int16_t y, std::int32_t w,
                                      std::int32_t h) {
  if (!System) return false;
  CubPlayer_CL* player = CubPlayerOf(System->ObjectManager.GetPlayer());
  if (!player) return false;
  player->ClearSelectedUnits();
  const CubPose pp = player->GetPose();
  bool any = false;
  for (CubUnitListNode* n = System->ObjectManager.Units.first; n; n = n->next) {
    CubObjBase_CL* u = n->object;
    if (!u || u == player || !IsFriend(u) || !WithinUnitBounds(u, 0)) continue;
    if (u->PreviousPose.y <= -200000) continue;
    std::int32_t sx, sy;
    MapPoint(pp, u->PreviousPose.x, u->PreviousPose.z, &sx, &sy);
    if (x <= sx && sx <= x + w && y <= sy && sy <= y + h) {
      player->AddSelectedUnit(u->ObjectId);
      any = true;
    }
  }
  return any;
}

// Draws the orders at the head of the route, which are the waypoints with sequence 255; the first
// one with another number ends the list. The alpha also chooses the detail: names appear only at
// 255. The blend mode may still be translucent on return, so callers reset it. A null unit is
// allowed and draws nothing.
void CubGameGui_CL::DrawUnitOrders(CubObjBase_CL* unit, std::int32_t alpha,
                                   const CubPose& player_pose, const CubAngles& /*angles*/) {
  if (!unit || !unit->RouteList || unit->RouteList->sequence != 255) return;
  const unsigned int lime = GetColor(160, 200, 50), rose = GetColor(255, 50, 50);
  std::int32_t px, py;
  MapPoint(player_pose, unit->PreviousPose.x, unit->PreviousPose.z, &px, &py);
  for (CubWaypoint* w = unit->RouteList; w && w->sequence == 255; w = w->next) {
    std::int32_t qx, qy;
    MapPoint(player_pose, w->x, w->z, &qx, &qy);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    DrawLine(px, py, qx, qy, lime);
    // Three filled circles lie on top of each other, so each is drawn at a third of the alpha and
    // the colour builds up towards the middle.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha / 3);
    if (w->kind == 8) {
      for (int r : {8, 5, 2}) DrawCircle(qx, qy, r, lime, 1);
    } else {
      for (int r : {10, 7, 4}) DrawCircle(qx, qy, r, rose, 1);
    }
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    if (alpha == 255) {
      struct OrderName {
        std::uint8_t kind;
        const char* name;
        std::int32_t right;
      };
      // The last number is the right edge of the name's black box, measured from the waypoint, and
      // has to fit the length of the text. A kind that is not listed gets its circles without a
      // name.
      static constexpr OrderName kNames[] = {{1, "stay", 31},     {2, "combat patrol", 85},
                                             {4, "follow me", 61}, {5, "cover me", 55},
                                             {6, "gun section", 73}, {8, "wp", 19}};
      for (const OrderName& o : kNames) {
        if (o.kind != w->kind) continue;
        BlendOff();
        DrawBox(qx + 4, qy + 7, qx + o.right, qy + 22, ColorBlack, 1);
        DrawStringToHandle(qx + 6, qy + 8, o.name, GetColor(255, 255, 255), Font12);
      }
    }
    // The next line starts here, which joins the unit and its orders into one chain.
    px = qx, py = qy;
  }
}

// Paints the map in layers, ground first and the hovered name and drag rectangle last, so moving a
// step changes what it hides. Positions go through MapPoint with one copy of the player's pose,
// which keeps the layers in line. Without the data link the ground, the route and the player's own
// marks remain, while other units and their zones are left out.
void CubGameGui_CL::DrawTacticalMap(CubObjBase_CL* viewed) {
  if (Visible != 1 || !System) return;
  CubSystemManager_CL& root = *System;
  CubPlayer_CL* player = CubPlayerOf(root.ObjectManager.GetPlayer());
  if (!player) return;
  const CubPose pp = player->GetPose();
  const CubAngles pa = player->GetAngles();
  const std::int32_t a = pa.heading;
  const double s = 900.0 / MapZoom;
  const bool ccv = player->GetMachineKind() == 90002;
  const bool link = player->RemoteViewBlocked == 0;
  const std::int32_t t = static_cast<std::int32_t>(root.FrameCounter);
  std::int64_t hw, hh;
  MapHalfExtents(System, 0, &hw, &hh);

  // 1-2: the map area and its edge.
  std::int32_t cx[4], cy[4];
  // The corners go round the map in order; the two triangles, the picture and the edge loop all
  // rely on that.
  MapPoint(pp, static_cast<std::int32_t>(-hw), static_cast<std::int32_t>(hh), &cx[0], &cy[0]);
  MapPoint(pp, static_cast<std::int32_t>(hw), static_cast<std::int32_t>(hh), &cx[1], &cy[1]);
  MapPoint(pp, static_cast<std::int32_t>(hw), static_cast<std::int32_t>(-hh), &cx[2], &cy[2]);
  MapPoint(pp, static_cast<std::int32_t>(-hw), static_cast<std::int32_t>(-hh), &cx[3], &cy[3]);
  const unsigned int dark = GetColor(10, 10, 10);
  // The cursor over the map brings up the picture and a denser backing; away from it the map stays
  // a faint dark area.
  const bool lit = IsOnMap(player->CursorX, player->CursorY);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, lit ? 230 : 120);
  // Two triangles rather than a box, because the map can be rotated.
  DrawTriangle(cx[0], cy[0], cx[1], cy[1], cx[2], cy[2], dark, 1);
  DrawTriangle(cx[0], cy[0], cx[2], cy[2], cx[3], cy[3], dark, 1);
  if (lit) {
    if (ccv)
      BlendOff();
    else
      SetDrawBlendMode(DX_BLENDMODE_ADD, 200);
    DrawModiGraph(cx[0], cy[0], cx[1], cy[1], cx[2], cy[2], cx[3], cy[3], MapPicture, 0);
  }
  BlendOff();
  const unsigned int edge = GetColor(150, 50, 50);
  for (int i = 0; i < 4; ++i) DrawLine(cx[i], cy[i], cx[(i + 1) % 4], cy[(i + 1) % 4], edge);

  // 3: the player's route, as on the panel.
  const unsigned int green = GetColor(0, 200, 0), black = GetColor(0, 0, 0);
  // A line needs a waypoint and its successor, so the loop stops before the last one. The marks
  // are drawn afterwards to cover the line ends.
  for (CubWaypoint* w = player->RouteList; w && w->next; w = w->next) {
    std::int32_t x1, y1, x2, y2;
    MapPoint(pp, w->x, w->z, &x1, &y1);
    MapPoint(pp, w->next->x, w->next->z, &x2, &y2);
    DrawLine(x1, y1, x2, y2, green);
  }
  DrawRouteMarks(*player, false, pp, 0, black, green);

  // 4: the CCV's map marks, read only through the checked machine.
  if (CubPlayerCcvType82_CL* marks = link ? CubCcvOf(player) : nullptr) {
    for (const CubCcvMapMark& m : marks->MapMarks) {
      // A mark is bright for its first 300 frames and dim after that.
      const bool fresh = t - m.frame < 300;
      const bool loss = m.kind == CubPlayerCcvType82_CL::kLossMark;
      const unsigned int c = loss ? (fresh ? GetColor(0, 255, 255) : GetColor(0, 150, 150))
                                  : (fresh ? GetColor(255, 255, 255) : GetColor(70, 70, 70));
      std::int32_t mx, my;
      MapPoint(pp, m.x, m.z, &mx, &my);
      DrawLine(mx - 3, my - 3, mx + 4, my + 4, c);
      DrawLine(mx + 3, my - 3, mx - 4, my + 4, c);
      // Other kinds get only the cross.
      const char* name = m.kind == 0x2000 ? "CAS"
                         : m.kind == 0x80 ? "SMOKE"
                         : m.kind == 0x1000 ? "AGM"
                         : m.kind == 0x4000 ? "LALO"
                         : m.kind == 0x8000 ? "FS"
                                            : nullptr;
      if (name) DrawStringToHandle(mx + 5, my + 2, name, c, Font9);
    }
  }

  // 5: engagement zones.
  if (link) {
    for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next) {
      CubObjBase_CL* u = n->object;
      // The full map shows every unit; only the small panel and the markers
      // leave out the ones hidden from the data link.
      if (!u || !WithinUnitBounds(u, 50)) continue;
      std::int32_t x, y;
      MapPoint(pp, u->PreviousPose.x, u->PreviousPose.z, &x, &y);
      const Ranges r = RangesOf(u);
      // The direction of the sector's middle, in hundredths of a degree. The half turn is needed
      // because angle 0 points down the screen.
      const std::int32_t d = MapRotation - u->GetAimAngles().heading + 18000;
      if (IsFriend(u) && u->EcmFlag != 0) {
        const unsigned int c = GetColor(200, 200, 200);
        const auto big = static_cast<std::int32_t>(r.inArc * 1.2 / s);
        // A half-angle of 36000 stands for all-round cover and is drawn as one circle; otherwise a
        // sector shows the arc and a second circle the range outside it.
        if (r.halfAngle == 36000) {
          SetDrawBlendMode(DX_BLENDMODE_ALPHA, 20);
          DrawCircle(x, y, big, c, 1);
          // The sweep advances 6 degrees per update, a full turn in 60. The id shifts the phase so
          // that units do not sweep in step: id 3 at update 10 stands at (15 + 10) * 6 = 150
          // degrees.
          const std::int32_t w = static_cast<std::int32_t>((std::int64_t{u->ObjectId} * 5 + UpdateCount) * 6);
          SetDrawBlendMode(DX_BLENDMODE_ALPHA, 10);
          // The three sectors share their leading edge at the sweep line and trail 8, 16 and 32
          // degrees behind it, so the overlap fades out backwards.
          for (std::int32_t half : {400, 800, 1600}) DrawSector(x, y, big, 100 * w - half, half, c);
          SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
          DrawLine(x, y, x + static_cast<std::int32_t>(std::sin(w * kRadiansPerDegree) * big),
                   y + static_cast<std::int32_t>(std::cos(w * kRadiansPerDegree) * big), c);
        } else {
          SetDrawBlendMode(DX_BLENDMODE_ALPHA, 20);
          DrawSector(x, y, big, d, r.halfAngle, c);
          DrawCircle(x, y, static_cast<std::int32_t>(r.outsideArc * 1.2 / s), c, 1);
        }
      } else if (IsFriend(u)) {
        // Friendly aircraft, apart from type 21, and jammed units show no zone. The skipped blend
        // reset does no harm, as each drawing branch sets its own mode.
        if (!(u->GetTypeId() == 21 || u->AirFlag == 0) || u->JammedCountdown != 0) continue;
        const std::int32_t type = u->GetTypeId();
        const bool wing = type >= 9996 && type <= 9999;
        const unsigned int c = wing ? GetColor(40, 140, 150) : GetColor(20, 70, 100);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, wing ? 150 : 60);
        if (r.halfAngle == 36000) {
          DrawCircle(x, y, static_cast<std::int32_t>(r.inArc / s), c, 1);
        } else {
          DrawSector(x, y, static_cast<std::int32_t>(r.inArc / s), d, r.halfAngle, c);
          DrawCircle(x, y, static_cast<std::int32_t>(r.outsideArc / s), c, 1);
        }
      } else if (ccv && SpottedLately(u, t) && !NoSensorArc(u) && !AirTargetsOnly(u)) {
        const bool jammed = u->JammedCountdown != 0;
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 80);
        const unsigned int c = jammed ? GetColor(255, 70, 70) : GetColor(150, 0, 0);
        // Jamming cuts an enemy's reach to 35000 at most; shorter ranges stay as they are.
        auto cap = [jammed](std::int32_t v) { return jammed ? std::min(v, 35000) : v; };
        if (r.halfAngle == 36000) {
          DrawCircle(x, y, cap(r.inArc) / 1800, c, 1);
        } else {
          DrawSector(x, y, cap(r.inArc) / 1800, d, r.halfAngle, c);
          DrawCircle(x, y, cap(r.outsideArc) / 1800, c, 1);
        }
      }
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, 60);
    }
  }
  BlendOff();
  if (ccv && link) {
    for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next) {
      CubObjBase_CL* u = n->object;
      // The viewed unit is left out here because its orders are drawn later at full strength with
      // names.
      if (u && u != viewed && u != player && IsFriend(u)) DrawUnitOrders(u, 30, pp, pa);
    }
    BlendOff();
  }

  // 7: the player's own zone at the centre.
  const std::int32_t mx = 320 + MapPanX, my = 240 + MapPanY;
  const unsigned int yellow = GetColor(255, 255, 0);
  const Ranges own = RangesOf(player);
  if (own.outsideArc != 0) DrawCircle(mx, my, static_cast<std::int32_t>(own.outsideArc / s), yellow, 0);
  if (own.halfAngle != 0)
    DrawSectorOutline(mx, my, static_cast<std::int32_t>(own.inArc / s),
                      MapRotation - player->TurretYaw - a + 18000, own.halfAngle, yellow);
  if (ccv) {
    const unsigned int c = GetColor(255, 255, 100);
    // Heading and turret yaw are both subtracted, in whole degrees. With no map rotation, heading
    // 9000 and turret 4500 give 180 - 90 - 45 = 45, which points to the lower right.
    const std::int32_t e = MapRotation / 100 - a / 100 - player->TurretYaw / 100 + 180;
    auto at = [&](std::int32_t deg, double r, std::int32_t* x, std::int32_t* y) {
      *x = mx + static_cast<std::int32_t>(std::sin(deg * kRadiansPerDegree) * r);
      *y = my + static_cast<std::int32_t>(std::cos(deg * kRadiansPerDegree) * r);
    };
    std::int32_t tx, ty, bx, by;
    at(e, 60, &tx, &ty);
    DrawLine(mx, my, tx, ty, c);
    // The arrowhead: two strokes from the tip at radius 60 back to radius 55, five degrees to
    // either side.
    for (std::int32_t side : {5, -5}) {
      at(e + side, 55, &bx, &by);
      DrawLine(bx, by, tx, ty, c);
    }
  }

  // 8: the viewed unit's orders, named.
  DrawUnitOrders(viewed, 255, pp, pa);
  BlendOff();

  // 9-10: units and names.
  CubObjBase_CL* hovered = nullptr;
  std::int32_t hovered_x = 0, hovered_y = 0;
  // With the strict comparison below, a unit is hovered within 8 pixels of the cursor.
  std::int32_t hovered_d = 9;
  if (link) {
    const unsigned int blue = GetColor(0, 150, 255), red = GetColor(255, 50, 0);
    const unsigned int grey = GetColor(150, 150, 150), white = GetColor(255, 255, 255);
    const bool blink = t % 14 < 7;
    for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next) {
      CubObjBase_CL* u = n->object;
      if (!u || u == player || !WithinUnitBounds(u, 50)) continue;
      if (!IsFriend(u) && !SpottedLately(u, t)) continue;
      std::int32_t x, y;
      MapPoint(pp, u->PreviousPose.x, u->PreviousPose.z, &x, &y);
      const std::int32_t h = MapRotation / 100 - u->GetAngles().heading / 100 + 180;
      const std::int32_t type = u->GetTypeId();
      const bool air = u->AirFlag == 1;
      if (IsFriend(u)) {
        if (UpdateCount % 10 < 5) {
          // The two frames differ in size, so a unit that is both selected and viewed shows both.
          if (player->IsUnitSelected(u)) DrawBox(x - 3, y - 3, x + 4, y + 4, grey, 0);
          if (u == viewed) DrawBox(x - 5, y - 5, x + 6, y + 6, yellow, 0);
        }
        if (TypeIn(type, {4, 5, 6, 33, 36, 43, 8999, 9989, 9994, 9995, 9996, 9997, 9998, 10001,
                          10004, 11000, 99997}))
          DrawCircle(x, y, 3, blue, 0);
        else
          DrawBox(x - 1, y - 1, x + 2, y + 2, blue, 1);
        Tick(x, y, h, blue);
        if (air && blink) {
          // The yellow blink repaints the blue mark, so the types listed here are round in the
          // list above as well.
          if (TypeIn(type, {4, 33, 8999, 9994, 10001, 10004, 11000}))
            DrawCircle(x, y, 3, yellow, 1);
          else
            DrawBox(x - 1, y - 1, x + 2, y + 2, yellow, 1);
          Tick(x, y, h, yellow);
        }
      } else {
        // Drawn before the smaller red box, which leaves a white rim of two pixels around an enemy
        // whose cooldown is running.
        if (u->FireCooldown != 0) DrawBox(x - 4, y - 4, x + 5, y + 5, white, 1);
        DrawBox(x - 2, y - 2, x + 3, y + 3, red, 1);
        Tick(x, y, h, red);
        if (air && blink) {
          DrawBox(x - 2, y - 2, x + 3, y + 3, yellow, 1);
          Tick(x, y, h, yellow);
        }
      }
      // An enemy still counting down keeps its mark but offers no name, neither as a label nor
      // under the cursor.
      if (!IsFriend(u) && u->LockCountdown != 0) continue;
      // Up to zoom 2 only the unit nearest the cursor is named; above that each unit gets a label
      // if the grid has room.
      if (MapZoom <= 2.0) {
        const std::int32_t d = Hypot2D(x - player->CursorX, y - player->CursorY);
        if (d < hovered_d) {
          hovered_d = d;
          hovered = u;
          hovered_x = x, hovered_y = y;
        }
      } else {
        std::int32_t ly = y - 15;
        // Tries the own row, then one below, then one above. Cells taken by DrawLabels earlier in
        // the frame count as occupied.
        if (PlaceLabel(LabelGrid, x + 8, 64, &ly, 1, true)) {
          const std::string name = u->NameText();
          for (auto [ox, oy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            DrawStringToHandle(x + 8 + ox, ly + oy, name.c_str(), ColorBlack, Font12);
          DrawStringToHandle(x + 8, ly, name.c_str(), ColorWhite, Font12);
        }
      }
    }
  }

  // 11: the player machine.
  DrawBox(mx - 2, my - 2, mx + 3, my + 3, yellow, 1);
  Tick(mx, my, MapRotation / 100 - a / 100 + 180, yellow);

  // 12: the hovered unit's name.
  if (hovered) {
    // The name is drawn after all the marks so that none covers it, and does not ask the grid for
    // a place.
    const std::int32_t x = hovered_x + 8, y = hovered_y - 15;
    const std::string name = hovered->NameText();
    for (auto [ox, oy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      DrawStringToHandle(x + ox, y + oy, name.c_str(), ColorBlack, Font12);
    DrawStringToHandle(x, y, name.c_str(), ColorWhite, Font12);
  }

  // 13: the drag rectangle.
  CubScreenRect drag;
  if (TacticalMapShown == 1 && player->GetDragRect(&drag))
    DrawBox(drag.x, drag.y, drag.x + drag.width, drag.y + drag.height, GetColor(255, 255, 255), 0);
}

// Serves both the panel and the full map; only the projection differs, and yaw is used for the
// panel alone.
void CubGameGui_CL::DrawRouteMarks(const CubPlayer_CL& player, bool on_panel, const CubPose& pp,
                                   std::int32_t yaw, unsigned int black, unsigned int green) {
  int number = 0;
  for (CubWaypoint* w = player.RouteList; w; w = w->next) {
    // Counted before the skips below, so a number always gives the waypoint's position in the
    // route, even when an unmarked or blinking one is missing from the picture.
    ++number;
    if (w->kind == 99) continue;
    // Hidden for 5 draws out of 15, number included.
    if (w == player.SteerPoint && DrawCount % 15 >= 10) continue;  // the steer point blinks
    std::int32_t x, y;
    if (on_panel) {
      PanelPoint(pp, yaw, w->x, w->z, &x, &y);
    } else {
      MapPoint(pp, w->x, w->z, &x, &y);
    }
    // Each shape is filled in black first and then outlined in green, so the route line does not
    // run through the number. Other kinds show the number alone.
    switch (w->kind) {
      case 0:
      case 3:
        DrawCircle(x, y, 7, black, 1);
        DrawCircle(x, y, 7, green, 0);
        break;
      case 1:
        DrawBox(x - 7, y - 7, x + 8, y + 8, black, 1);
        DrawBox(x - 7, y - 7, x + 8, y + 8, green, 0);
        break;
      case 2:
        DrawTriangle(x, y - 9, x - 9, y + 7, x + 9, y + 7, black, 1);
        DrawTriangle(x, y - 9, x - 9, y + 7, x + 9, y + 7, green, 0);
        break;
      default: break;
    }
    DrawFormatStringToHandle(x - 2, y - 5, green, Font12, "%d", number);
  }
}
