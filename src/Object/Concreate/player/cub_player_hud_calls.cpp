#include "Object/Concreate/player/cub_player_hud_calls.h"

#include "Control/cub_game_gui.h"

namespace {

bool SelectInRect(CubGameGui_CL& gui, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height) {
  return gui.SelectUnitsInRect(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), width,
                               height);
}
std::int32_t PickUnit(CubGameGui_CL& gui, std::int32_t x, std::int32_t y) {
  return gui.PickUnitAt(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}
void NoMenu(CubGameGui_CL&, CubSystemManager_CL*, std::int32_t, std::int32_t) {}
// No menu can be open yet, so there is nothing to free.
void Forget(CubGameGui_CL& gui) { gui.OpenMenu = nullptr; }
bool Closes(CubGameGui_CL&, std::uint32_t) { return true; }
void NoHover(CubGameGui_CL&, std::int32_t, std::int32_t, std::uint8_t) {}

}  // namespace

CubPlayerHudCalls CubPlayerHudCalls::Default() {
  return CubPlayerHudCalls{SelectInRect, PickUnit, NoMenu, Forget, Closes, NoHover};
}

CubPlayerHudCalls& CubPlayerHudCalls::Current() {
  static CubPlayerHudCalls calls = Default();
  return calls;
}
