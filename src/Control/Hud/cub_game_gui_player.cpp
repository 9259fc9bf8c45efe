/*
 * Draws a player's flight display and its ammunition panel, fetching the player afresh from the
 * system's object manager on each call. Both methods return without drawing when the system or a
 * fitting player is absent. The base class supplies the shared pieces; this code sets their order
 * and the tag tables.
 */
#include "Control/Hud/cub_game_gui_player.h"

#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kTagX[6] = {240, 240, 240, 185, 200, 225};
constexpr const char* kNames[6] = {"", " GUN", "  MG", "  RP", " ATM", "RADAR"};

}  // namespace

void CubGameGuiPlayer_CL::DrawHud() {
  // Cleared before the early returns, so a frame without a player cannot keep the last reticle.
  Reticle = "none";
  if (!System) return;
  CubPlayer_CL* player = CubPlayerOf(System->ObjectManager.GetPlayer());
  if (!player) return;
  const CubAngles view = ViewAngles(*player);

  DrawHeadingAltitudeHorizon(view, player->GetPose());
  DrawSightAndReticle(*player, SightLook{});
  DrawNavigation(*player, view);
  DrawWeaponPanel(*player, {.tagX = kTagX, .names = kNames});
  DrawFlares(player->Flares);
  DrawJumpGauge(player->JumpCharges, player->JumpRecharge);
  DrawCannonArc(*player);
  // DxLib's blend mode is global, so later drawing would inherit whatever was left set.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

void CubGameGuiPlayer_CL::DrawStatus(unsigned int colour) {
  if (!System) return;
  CubPlayer_CL* player = CubPlayerOf(System->ObjectManager.GetPlayer());
  if (!player) return;
  const std::int32_t y0 = DrawStatusFrame(*player, colour, 180, 50, 36, 16);
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int c = gui.ColorHudText;
  DrawFormatStringToHandle(498, y0, c, gui.Font12, "GUN : %d", player->GunRounds);
  DrawFormatStringToHandle(498, y0 + 18, c, gui.Font12, "RP  : %d", player->Rockets);
  DrawFormatStringToHandle(498, y0 + 36, c, gui.Font12, "ATM : %d", player->Missiles);
}
