/*
 * Offers four support calls and passes the chosen one to the player's CCV, aimed at the map point
 * stored in the parent squad menu. BuildItems and RefreshItems set the rows by stock and
 * cool-down, and kKinds turns a row into the kind value that the CCV's methods take.
 */
#include "Control/Hud/cub_concreate_ccv_support_submenu.h"

#include "Control/Hud/cub_concreate_ccv_submenu.h"
#include "Control/Hud/cub_menu_orders.h"
#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"

namespace Orders = CubMenuOrders;

namespace {

CubPlayerCcvType82_CL* Ccv(CubSystemManager_CL* root) {
  return CubCcvOf(Orders::Player(root));
}

// A kind can be called while calls are left and its cool-down has run out.
bool Ready(CubPlayerCcvType82_CL* ccv, std::int32_t kind) {
  // Stock is compared with zero alone, so a negative count also passes as available.
  return *ccv->StockOf(kind) != 0 && *ccv->CooldownOf(kind) <= 0;
}

}  // namespace

void CubConcreateCcvSupportSubmenu_CL::BuildItems() {
  AddItem(0, "  AGM  ", 0);
  AddItem(1, "  CAS  ", 0);
  AddItem(2, "  LALO ", 0);
  AddItem(3, "  FS   ", 0);
  if (!System->Director.GameGui.TacticalMapShown)
    for (std::int32_t r = 0; r < 4; ++r) SetItemEnabled(r, 0);
  if (!Orders::ViewedUnit(System)) return;
  CubPlayerCcvType82_CL* ccv = Ccv(System);
  for (std::int32_t r = 0; r < 4; ++r)
    if (!ccv || *ccv->StockOf(kKinds[r]) == 0 || *ccv->CooldownOf(kKinds[r]) > 0)
      SetItemEnabled(r, 0);
}

void CubConcreateCcvSupportSubmenu_CL::RefreshItems() {
  CubSubMenu_CL::RefreshItems();
  // No viewed unit or no CCV gives a null pointer here, which disables all four rows.
  CubPlayerCcvType82_CL* ccv = Orders::ViewedUnit(System) ? Ccv(System) : nullptr;
  for (std::int32_t r = 0; r < 4; ++r) SetItemEnabled(r, ccv && Ready(ccv, kKinds[r]) ? 1 : 0);
}

void CubConcreateCcvSupportSubmenu_CL::Select(std::int32_t row) {
  if (row < 0 || row >= 4 || !Parent) return;
  if (CubPlayerCcvType82_CL* ccv = Ccv(System)) {
    // The parent's point is read at the moment of choice.
    CubPose point{Parent->MapPointX, 0, Parent->MapPointZ};
    ccv->CallSupportAt(static_cast<std::uint32_t>(kKinds[row]), &point);
  }
}
