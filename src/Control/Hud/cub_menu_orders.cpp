#include "Control/Hud/cub_menu_orders.h"

#include <algorithm>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_gui.h"
#include "Control/cub_system_manager.h"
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

bool Accepts(const CubObjBase_CL* unit, std::uint32_t bits) {
  return unit && (static_cast<std::uint32_t>(unit->FlagWord) & bits) != 0;
}

void DropPriorityRun(CubObjBase_CL* unit) {
  while (unit->RouteList && unit->RouteList->sequence == kPriority) {
    CubWaypoint* w = unit->RouteList;
    unit->RouteList = w->next;
    delete w;
  }
}

void ClearRunFor(CubObjBase_CL* unit, std::uint8_t kind) {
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
  if (last && last->kind == kPassPointKind) return CubPose{last->x, last->y, last->z};
  return unit->GetPose();
}

void FormationPoint(CubSystemManager_CL* root, std::int32_t h, std::int32_t k, std::int32_t side,
                    std::int32_t* x, std::int32_t* z) {
  CubPose offset{0, 0, -(7000 + 7000 * (k / 2))};
  CubAngles turn{0, CubCommonCalc_CL::NormalizeAngle(h + side * 13500), 0};
  CubCommonCalc_CL::RotateVector(&offset, &turn);
  std::int64_t px = std::int64_t{*x} + offset.x;
  std::int64_t pz = std::int64_t{*z} + offset.z;
  if (const CubGround_CL* ground = root->ObjectManager.GetGround()) {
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

}  // namespace CubMenuOrders
