/*
 * Builds the squad menu and turns a chosen row into orders for units that accept it. BuildItems
 * decides which rows are live, SetPosition ties the menu to a map point, and Select handles the
 * map and support rows itself or works out a group speed cap and passes IssueOrder to OrderFan.
 * Row numbers link these steps: BitsOf maps a row to the bits tested by Accepts, and rows 0 to 4
 * also index kOrders. The support submenu reads the map point through its Parent pointer.
 */
#include "Control/Hud/cub_concreate_ccv_submenu.h"

#include <algorithm>

#include "Control/Hud/cub_concreate_ccv_support_submenu.h"
#include "Control/Hud/cub_menu_orders.h"
#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "Object/cub_game_object.h"

namespace Orders = CubMenuOrders;

namespace {

constexpr std::int32_t kOrderRows = 5;
// The index is the menu row, so this sequence must match rows 0 to 4 as BuildItems adds them.
constexpr Orders::Order kOrders[kOrderRows] = {Orders::kPassPoint, Orders::kStay, Orders::kPatrol,
                                             Orders::kFollow, Orders::kCover};
constexpr std::uint32_t kEcmBit = 0x40;
constexpr std::uint32_t kSmokeBit = 0x80;
constexpr std::uint32_t kAnyBit = 0xFFFFFFFF;

std::uint32_t BitsOf(std::int32_t row) {
  if (row >= 0 && row < kOrderRows) return kOrders[row].bits;
  switch (row) {
    case CubConcreateCcvSubmenu_CL::kEcmRow: return kEcmBit;
    case CubConcreateCcvSubmenu_CL::kSmokeRow: return kSmokeBit;
    case CubConcreateCcvSubmenu_CL::kCancelRow: return kAnyBit;
    default: return 0;
  }
}

}  // namespace

void CubConcreateCcvSubmenu_CL::BuildItems() {
  AddItem(0, "pass point", 0);
  AddItem(1, "stay here", 0);
  AddItem(2, "combat patrol", 0);
  AddItem(3, "follow me", 0);
  AddItem(4, "cover me", 0);
  AddItem(5, nullptr, 0);
  AddItem(kEcmRow, "ECM on/off", 0);
  AddItem(kSmokeRow, "SMOKE", 0);
  AddItem(8, nullptr, 0);
  AddItem(kCancelRow, "cancel command", 0);
  AddItem(10, nullptr, 0);
  AddItem(kSupportRow, "HQ commands >", 1);
  AddItem(12, nullptr, 0);
  AddItem(kMapRow, "DLS map ON/OFF", 0);

  CubSystemManager_CL* root = System;
  if (!root->Director.GameGui.TacticalMapShown)
    for (std::int32_t r = 0; r <= 5; ++r) SetItemEnabled(r, 0);

  CubObjBase_CL* viewed = Orders::ViewedUnit(root);
  if (root->LogicVersion < 105) {
    Orders::DisableRefusedRows(*this, viewed, kOrders, kOrderRows, kCancelRow);
    return;
  }
  // From logic version 105 on, these rows start disabled and any selected or viewed unit that
  // accepts one enables it, so a mixed selection offers the union of its units' commands.
  const std::int32_t rows[] = {0, 1, 2, 3, 4, kEcmRow, kSmokeRow};
  for (std::int32_t r : rows) SetItemEnabled(r, 0);
  SetItemEnabled(kCancelRow, 0);
  auto enable_for = [this, &rows](const CubObjBase_CL* unit) {
    if (!unit) return;
    for (std::int32_t r : rows) {
      if (!Orders::Accepts(unit, BitsOf(r))) continue;
      SetItemEnabled(r, 1);
      // A unit that accepts smoke alone leaves the cancel row disabled.
      if (r != kSmokeRow) SetItemEnabled(kCancelRow, 1);
    }
  };
  if (CubPlayer_CL* player = Orders::Player(root))
    for (std::int32_t i = 0; i < player->CountSelectedUnits(); ++i)
      enable_for(player->GetSelectedUnit(i));
  enable_for(viewed);
}

void CubConcreateCcvSubmenu_CL::SetPosition(std::int32_t x, std::int32_t y) {
  CubSubMenu_CL::SetPosition(x, y);
  if (!Orders::SetMapPoint(System, x, y, &MapPointX, &MapPointZ)) {
    // Without a map point the order, ECM, smoke and support rows go dead, while the cancel and map
    // rows keep their state.
    for (std::int32_t r = 0; r <= 8; ++r) SetItemEnabled(r, 0);
    SetItemEnabled(kSupportRow, 0);
  }
}

void CubConcreateCcvSubmenu_CL::IssueOrder(std::int32_t row, CubObjBase_CL* unit,
                                           std::uint8_t cap_flag, std::int32_t cap) {
  if (!Orders::Accepts(unit, BitsOf(row))) return;
  switch (row) {
    case kCancelRow:
      Orders::DropPriorityRun(unit);
      return;
    case kEcmRow:
      // The flag is flipped per unit, so a group with mixed ECM states stays mixed.
      unit->EcmFlag = unit->EcmFlag ? 0 : 1;
      return;
    case kSmokeRow: {
      unit->OnMessage(kSmokeMessage);
      const CubPose at = unit->GetPose();
      // The mark goes where the unit stands, at height 0, not to the menu's map point.
      if (auto* ccv = CubCcvOf(Orders::Player(System)))
        ccv->AddMapMark(CubPose{at.x, 0, at.z}, kSmokeMark);
      return;
    }
    default:
      break;
  }
  const Orders::Order& order = kOrders[row];
  CubWaypoint w;
  w.kind = order.kind;
  w.radius = order.radius;
  w.speedCapFlag = cap_flag;
  w.speedCap = cap;
  if (order.wingmanRadio >= 0 && unit->GetTypeId() == Orders::kWingmanType)
    System->SoundManager.QueueRadioMessage(order.wingmanRadio, 0, 0, 0);
  Orders::ClearRunFor(unit, order.kind);
  Orders::InsertOrder(unit, w, MapPointX, MapPointZ);
}

void CubConcreateCcvSubmenu_CL::Select(std::int32_t row) {
  if (row < 0 || row >= kRows) return;
  Items[row].rowTop = Top + kRowHeight * row;
  CubSystemManager_CL* root = System;
  if (row == kMapRow) {
    Orders::ToggleMap(root->Director.GameGui);
    return;
  }
  if (row == kSupportRow) {
    // Storing the new pointer in child overwrites the old one, so the previous child is dropped
    // first. Parent is set last, and the submenu's Select does nothing until it is.
    DeleteChild(row);
    auto* support = new CubConcreateCcvSupportSubmenu_CL;
    Items[row].child = support;
    support->Open(root);
    support->SetPosition(Left + Width - 11, Items[row].rowTop + 6);
    support->Parent = this;
    return;
  }

  // The group keeps to the pace of its slowest ground unit.
  CubPlayer_CL* player = Orders::Player(root);
  std::uint8_t cap_flag = 0;
  std::int32_t cap = 1000;
  for (std::int32_t i = 0; player && i < player->CountSelectedUnits(); ++i) {
    CubObjBase_CL* unit = player->GetSelectedUnit(i);
    if (!Orders::Accepts(unit, BitsOf(row)) || unit->AirFlag) continue;
    auto* mover = dynamic_cast<CubGameObject_CL*>(unit);
    if (!mover) continue;
    // Speeds are held to 20..1000 before they are compared: ground units at 300, 10 and 1500 count
    // as 300, 20 and 1000, giving a cap of 20. With no accepting ground unit selected, cap_flag
    // stays 0 and cap stays 1000.
    const std::int32_t own = std::clamp(mover->GetSpeedCap(), 20, 1000);
    cap = cap_flag ? std::min(cap, own) : own;
    cap_flag = 1;
  }

  Orders::OrderFan(root, BitsOf(row), &MapPointX, &MapPointZ,
                   [&](CubObjBase_CL* unit) { IssueOrder(row, unit, cap_flag, cap); });
}
