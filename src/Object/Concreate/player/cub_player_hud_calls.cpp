/*
 * Binds the HUD's map and command-menu operations to a table of plain function pointers, which the
 * player machine calls through Current(). Each adapter works on the CubGameGui_CL it is handed and
 * keeps no state, so one table serves every call. The adapters hide which menu class is built and
 * how a release closes it.
 */
#include "Object/Concreate/player/cub_player_hud_calls.h"

#include "Control/Hud/cub_concreate_ccv_submenu.h"
#include "Control/Hud/cub_concreate_submenu.h"
#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"

namespace {

bool SelectInRect(CubGameGui_CL& gui, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height) {
  return gui.SelectUnitsInRect(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), width,
                               height);
}
std::int32_t PickUnit(CubGameGui_CL& gui, std::int32_t x, std::int32_t y) {
  return gui.PickUnitAt(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

// The CCV Type-82 orders its squad; every other machine its units.
void OpenMenu(CubGameGui_CL& gui, CubSystemManager_CL* root, std::int32_t x, std::int32_t y) {
  CubSubMenu_CL* menu = nullptr;
  if (dynamic_cast<CubPlayerCcvType82_CL*>(root->ObjectManager.GetPlayer()))
    menu = new CubConcreateCcvSubmenu_CL;
  else
    menu = new CubConcreateSubmenu_CL;
  // The HUD gets the menu first; opening and placing it then go through the local pointer.
  gui.OpenNewMenu(menu);
  menu->Open(root);
  menu->SetPosition(x, y);
}
void CloseMenu(CubGameGui_CL& gui) { gui.CloseMenu(); }
// The squad menu stays while the release chose nothing over it, so that its
// support submenu can be reached.
bool ClickCloses(CubGameGui_CL& gui, std::uint32_t released) {
  CubSubMenu_CL* menu = gui.OpenMenu;
  // With no menu open the answer is "close", which CloseCommandMenu turns into nothing.
  if (!menu) return true;
  // A menu other than the squad's closes on any release, chosen or not.
  const bool chosen = menu->HandleClick(released);
  const bool squad = dynamic_cast<CubConcreateCcvSubmenu_CL*>(menu) != nullptr;
  return !(squad && !chosen && menu->IsHovered());
}
void Hover(CubGameGui_CL& gui, std::int32_t x, std::int32_t y, std::uint8_t) {
  if (gui.OpenMenu) gui.OpenMenu->HoverAt(x, y);
}

}  // namespace

CubPlayerHudCalls CubPlayerHudCalls::Default() {
  // Filled by position, so the order must follow the struct's fields.
  return CubPlayerHudCalls{SelectInRect, PickUnit, OpenMenu, CloseMenu, ClickCloses, Hover};
}

CubPlayerHudCalls& CubPlayerHudCalls::Current() {
  static CubPlayerHudCalls calls = Default();
  return calls;
}
