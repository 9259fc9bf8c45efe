#include "Object/Concreate/player/cub_player_hud_calls.h"

#include "Control/cub_game_gui.h"

namespace {

bool NoSelection(CubGameGui_CL&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  return false;
}
std::int32_t NoUnit(CubGameGui_CL&, std::int32_t, std::int32_t) { return 0; }
void NoMenu(CubGameGui_CL&, CubSystemManager_CL*, std::int32_t, std::int32_t) {}
// No menu can be open yet, so there is nothing to free.
void Forget(CubGameGui_CL& gui) { gui.OpenMenu = nullptr; }
bool Closes(CubGameGui_CL&, std::uint32_t) { return true; }
void NoHover(CubGameGui_CL&, std::int32_t, std::int32_t, std::uint8_t) {}

}  // namespace

CubPlayerHudCalls CubPlayerHudCalls::Default() {
  return CubPlayerHudCalls{NoSelection, NoUnit, NoMenu, Forget, Closes, NoHover};
}

CubPlayerHudCalls& CubPlayerHudCalls::Current() {
  static CubPlayerHudCalls calls = Default();
  return calls;
}
