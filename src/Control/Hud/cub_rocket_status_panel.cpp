/*
 * Prints the player machine's rocket and missile counts below the shared status frame, and draws
 * nothing without a system or a player.
 */
#include "Control/Hud/cub_rocket_status_panel.h"

#include "Control/Hud/cub_game_gui_base.h"
#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit.h"

void CubRocketStatusPanel::Draw(const CubGameGuiBase_CL& hud, unsigned int colour) {
  if (!hud.System) return;
  CubPlayer_CL* player = CubPlayerOf(hud.System->ObjectManager.GetPlayer());
  if (!player) return;
  // The Type-12's damage levels.
  const std::int32_t y0 = hud.DrawStatusFrame(*player, colour, kBottom, 50, 36, 16);
  const CubGameGui_CL& gui = hud.System->Director.GameGui;
  const unsigned int c = gui.ColorHudText;
  // DrawStatusFrame returns the height at which its own rows end, so the counts follow from there.
  DrawFormatStringToHandle(498, y0, c, gui.Font12, "RP  : %d", player->Rockets);
  DrawFormatStringToHandle(498, y0 + 18, c, gui.Font12, "ATM : %d", player->Missiles);
}
