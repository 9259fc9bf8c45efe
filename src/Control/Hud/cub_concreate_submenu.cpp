/*
 * Builds the unit command menu and sends the chosen order to units that accept it. SetPosition
 * finds the map point for the menu's position, Select passes the row's command bits and that point
 * to OrderFan, and the callback IssueOrder checks the unit it is given before it adds a waypoint.
 * The row number is the common key: rows 0 to 5 index kOrders, while cancel and map have rows of
 * their own.
 */
#include "Control/Hud/cub_concreate_submenu.h"

#include "Control/Hud/cub_menu_orders.h"
#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/cub_obj_base.h"

namespace Orders = CubMenuOrders;

namespace {

constexpr std::int32_t kOrderRows = 6;
constexpr Orders::Order kOrders[kOrderRows] = {Orders::kPassPoint, Orders::kStay,
                                             Orders::kPatrol,    Orders::kFollow,
                                             Orders::kCover,     Orders::kSupportFire};
constexpr std::uint32_t kAnyBit = 0xFFFFFFFF;

// The cancel row gets a mask with all bits set; blank rows and the map row yield 0.
std::uint32_t BitsOf(std::int32_t row) {
  if (row >= 0 && row < kOrderRows) return kOrders[row].bits;
  return row == CubConcreateSubmenu_CL::kCancelRow ? kAnyBit : 0;
}

}  // namespace

void CubConcreateSubmenu_CL::BuildItems() {
  AddItem(0, "pass point", 0);
  AddItem(1, "stay here", 0);
  AddItem(2, "combat patrol", 0);
  AddItem(3, "follow me", 0);
  AddItem(4, "cover me", 0);
  AddItem(5, "support fire", 0);
  AddItem(6, nullptr, 0);
  AddItem(kCancelRow, "cancel command", 0);
  AddItem(8, nullptr, 0);
  AddItem(kMapRow, "DLS map ON/OFF", 0);

  CubSystemManager_CL* root = System;
  if (!root->Director.GameGui.TacticalMapShown)
    for (std::int32_t r = 0; r < kOrderRows; ++r) SetItemEnabled(r, 0);

  CubObjBase_CL* viewed = Orders::ViewedUnit(root);
  if (root->LogicVersion < 105) {
    Orders::DisableRefusedRows(*this, viewed, kOrders, kOrderRows, kCancelRow);
    return;
  }
  // From logic version 105 on, the rows start disabled and one accepting unit, selected or viewed,
  // is enough to enable a row.
  for (std::int32_t r = 0; r < kOrderRows; ++r) SetItemEnabled(r, 0);
  SetItemEnabled(kCancelRow, 0);
  auto enable_for = [this](const CubObjBase_CL* unit) {
    if (!unit) return;
    for (std::int32_t r = 0; r < kOrderRows; ++r) {
      if (!Orders::Accepts(unit, kOrders[r].bits)) continue;
      SetItemEnabled(r, 1);
      // Accepting support fire alone does not make the cancel row live.
      if (r != kSupportFireRow) SetItemEnabled(kCancelRow, 1);
    }
  };
  if (CubPlayer_CL* player = Orders::Player(root))
    for (std::int32_t i = 0; i < player->CountSelectedUnits(); ++i)
      enable_for(player->GetSelectedUnit(i));
  enable_for(viewed);
}

void CubConcreateSubmenu_CL::SetPosition(std::int32_t x, std::int32_t y) {
  CubSubMenu_CL::SetPosition(x, y);
  // A position with no map point disables the six order rows; cancel and map keep their state.
  if (!Orders::SetMapPoint(System, x, y, &MapPointX, &MapPointZ))
    for (std::int32_t r = 0; r < kOrderRows; ++r) SetItemEnabled(r, 0);
}

void CubConcreateSubmenu_CL::IssueOrder(std::int32_t row, CubObjBase_CL* unit) {
  if (!Orders::Accepts(unit, BitsOf(row))) return;
  if (row == kCancelRow) {
    Orders::DropPriorityRun(unit);
    return;
  }
  const Orders::Order& order = kOrders[row];
  CubWaypoint w;
  w.kind = order.kind;
  w.radius = order.radius;
  // A negative wingmanRadio means no message. Otherwise support fire uses the order's own message
  // for any unit type, while the other rows use it for a wingman and kRadioToOthers for the rest.
  if (order.wingmanRadio >= 0) {
    const bool wingman = unit->GetTypeId() == Orders::kWingmanType;
    const std::int32_t radio =
        row == kSupportFireRow || wingman ? order.wingmanRadio : Orders::kRadioToOthers;
    System->SoundManager.QueueRadioMessage(radio, 0, 0, 0);
  }
  Orders::ClearRunFor(unit, order.kind);
  Orders::InsertOrder(unit, w, MapPointX, MapPointZ);
}

void CubConcreateSubmenu_CL::Select(std::int32_t row) {
  CubSystemManager_CL* root = System;
  if (row == kMapRow) {
    Orders::ToggleMap(root->Director.GameGui);
    return;
  }
  Orders::OrderFan(root, BitsOf(row), &MapPointX, &MapPointZ,
                   [this, row](CubObjBase_CL* unit) { IssueOrder(row, unit); });
}
