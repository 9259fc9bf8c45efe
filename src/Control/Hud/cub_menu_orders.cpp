/*
 * Turns a choice in a command menu into waypoints on units' routes. Priority orders sit as one run
 * at the front of a route, marked by their sequence value, and the helpers here read, clear and
 * extend that run. OrderFan orders the viewed unit first and then spreads the other selected units
 * behind the chosen point. It hands each place to the issue callback through the caller's map
 * point, which it changes for the time of each call.
 */
#include "Control/Hud/cub_menu_orders.h"

#include <algorithm>

#include "Control/cub_common_calc.h"
#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Control/Hud/cub_sub_menu.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/cub_ground.h"
#include "Object/cub_obj_base.h"

namespace CubMenuOrders {

CubPlayer_CL* Player(CubSystemManager_CL* root) {
  return root ? CubPlayerOf(root->ObjectManager.GetPlayer()) : nullptr;
}

CubObjBase_CL* ViewedUnit(CubSystemManager_CL* root) {
  CubPlayer_CL* player = Player(root);
  if (!player || player->RemoteViewId == 0) return nullptr;
  return root->ObjectManager.FindById(player->RemoteViewId);
}

// One shared bit is enough. Bits of 0 match no unit, and all ones match a unit with any flag set.
bool Accepts(const CubObjBase_CL* unit, std::uint32_t bits) {
  return unit && (static_cast<std::uint32_t>(unit->FlagWord) & bits) != 0;
}

void DropPriorityRun(CubObjBase_CL* unit) {
  while (unit->RouteList && unit->RouteList->sequence == kPriority) {
    CubWaypoint* w = unit->RouteList;
    // Unlinked before the delete, so the route never starts at a freed waypoint.
    unit->RouteList = w->next;
    delete w;
  }
}

void ClearRunFor(CubObjBase_CL* unit, std::uint8_t kind) {
  // With an empty run and a pass point this stays true and nothing is dropped. One other kind in
  // the run, or a new order of another kind, drops the whole run.
  bool all_pass = kind == kPassPointKind;
  for (const CubWaypoint* w = unit->RouteList; w && w->sequence == kPriority; w = w->next)
    if (w->kind != kPassPointKind) all_pass = false;
  if (!all_pass) DropPriorityRun(unit);
}

void InsertOrder(CubObjBase_CL* unit, CubWaypoint w, std::int32_t x, std::int32_t z) {
  w.sequence = kPriority;
  w.timeout = 0x7FFFFFFF;
  w.x = x;
  w.y = 0;
  w.z = z;
  w.next = nullptr;
  unit->InsertWaypoint(w);
}

CubPose StartPoint(const CubObjBase_CL* unit) {
  const CubWaypoint* last = nullptr;
  for (const CubWaypoint* w = unit->RouteList; w && w->sequence == kPriority; w = w->next) last = w;
  // Only the last waypoint of the run counts: a pass point followed by a stay order starts at the
  // unit itself.
  if (last && last->kind == kPassPointKind) return CubPose{last->x, last->y, last->z};
  return unit->GetPose();
}

void FormationPoint(CubSystemManager_CL* root, std::int32_t h, std::int32_t k, std::int32_t side,
                    std::int32_t* x, std::int32_t* z) {
  // Places come in pairs: k 0 and 1 lie 7000 away, k 2 and 3 lie 14000 away.
  CubPose offset{0, 0, -(7000 + 7000 * (k / 2))};
  CubAngles turn{0, CubCommonCalc_CL::NormalizeAngle(h + side * 13500), 0};
  CubCommonCalc_CL::RotateVector(&offset, &turn);
  // Summed in 64 bits, so a point near the 32-bit limit does not overflow before it is clamped.
  std::int64_t px = std::int64_t{*x} + offset.x;
  std::int64_t pz = std::int64_t{*z} + offset.z;
  if (const CubGround_CL* ground = root->ObjectManager.GetGround()) {
    // A map 96 wide gives (96 - 32) * 3072 / 2 = 98304 to either side of the centre. The floor of
    // 0 keeps the clamp's bounds in order on maps narrower than 32.
    const std::int64_t rx = std::max<std::int64_t>((std::int64_t{ground->MapWidth} - 32) * 3072 / 2, 0);
    const std::int64_t rz = std::max<std::int64_t>((std::int64_t{ground->MapHeight} - 32) * 3072 / 2, 0);
    px = std::clamp(px, -rx, rx);
    pz = std::clamp(pz, -rz, rz);
  }
  *x = static_cast<std::int32_t>(px);
  *z = static_cast<std::int32_t>(pz);
}

void ToggleMap(CubGameGui_CL& gui) {
  if (gui.TacticalMapShown) {
    gui.TacticalMapShown = 0;
  } else {
    gui.TacticalMapShown = 1;
    gui.MapPanX = gui.MapPanY = 0;
  }
}

bool SetMapPoint(CubSystemManager_CL* root, std::int32_t x, std::int32_t y, std::int32_t* map_x,
                 std::int32_t* map_z) {
  CubGameGui_CL& gui = root->Director.GameGui;
  std::int32_t wx = x, wz = y;
  gui.ScreenToWorld(&wx, &wz);
  *map_x = wx;
  *map_z = wz;
  // Tested with the screen point, not the world one; the world point has been written even when
  // this is false.
  return gui.IsOnMap(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

void DisableRefusedRows(CubSubMenu_CL& menu, const CubObjBase_CL* viewed, const Order* orders,
                        std::int32_t count, std::int32_t cancel_row) {
  if (!viewed) return;
  for (std::int32_t r = 0; r < count; ++r)
    if (!Accepts(viewed, orders[r].bits)) menu.SetItemEnabled(r, 0);
  if (viewed->FlagWord == 0) menu.SetItemEnabled(cancel_row, 0);
}

void OrderFan(CubSystemManager_CL* root, std::uint32_t bits, std::int32_t* map_x,
              std::int32_t* map_z, const std::function<void(CubObjBase_CL*)>& issue) {
  CubObjBase_CL* viewed = ViewedUnit(root);
  if (!viewed) return;
  // Start and heading are taken before the first issue, which may change the route that StartPoint
  // reads.
  const CubPose start = StartPoint(viewed);
  CubAngles to;
  CubCommonCalc_CL::DirectionTo(start, CubPose{*map_x, start.y, *map_z}, &to);
  const std::int32_t h = to.heading;
  issue(viewed);

  const std::int32_t chosen_x = *map_x, chosen_z = *map_z;
  CubPlayer_CL* player = Player(root);
  std::int32_t k = 0, side = 1;
  for (std::int32_t i = 0; player && i < player->CountSelectedUnits(); ++i) {
    CubObjBase_CL* unit = player->GetSelectedUnit(i);
    if (!unit || unit == viewed || !Accepts(unit, bits)) continue;
    *map_x = chosen_x;
    *map_z = chosen_z;
    FormationPoint(root, h, k, side, map_x, map_z);
    issue(unit);
    // Counts ordered units only, so a unit that refuses leaves no gap in the fan.
    ++k;
    side = -side;
  }
  *map_x = chosen_x;
  *map_z = chosen_z;
}

}  // namespace CubMenuOrders
