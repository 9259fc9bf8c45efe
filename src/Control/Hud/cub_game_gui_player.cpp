#include "Control/Hud/cub_game_gui_player.h"

#include "Control/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kTagX[6] = {240, 240, 240, 185, 200, 225};

}  // namespace

void CubGameGuiPlayer_CL::DrawHud() {
  Reticle = "none";
  if (!System) return;
  CubPlayer_CL* player = CubPlayerOf(System->ObjectManager.GetPlayer());
  if (!player) return;
  const CubAngles view = ViewAngles(*player);
  const CubPose pose = player->GetPose();
  const std::uint8_t weapon = player->Weapon;

  DrawHeading(view);
  DrawAltitude(pose);
  DrawHorizonLines();
  DrawSightRing();
  DrawTorsoTick(player->TurretYaw);
  switch (weapon) {
    case 2: DrawMgCross(); Reticle = "mg"; break;
    case 3: DrawRpFrame(); Reticle = "rp"; break;
    case 4: DrawAtmSeeker(player->SeekerTargetId, player->SeekerLock); Reticle = "atm"; break;
    case 5:
      DrawRadarTrack(*player);
      DrawMissileGuide();
      DrawRadarRing(*player, 170000);
      Reticle = "radar";
      break;
    default: break;
  }
  DrawZoom(weapon);
  DrawSteerPoint(*player);
  DrawClock(*player, 10, 200, 215, 0);
  DrawGearAndSpeed(*player);
  DrawPitchLadder(view);

  const CubGameGui_CL& gui = System->Director.GameGui;
  const std::int32_t x0 = weapon >= 1 && weapon <= 5 ? kTagX[weapon] : -1;
  if (x0 >= 0) DrawWeaponTag(x0);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 130);
  DrawBox(510, 360, 620, 452, gui.ColorBlack, 1);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  const unsigned int c = gui.ColorHudText;
  const int font = gui.Font12;
  DrawFormatStringToHandle(540, 370, c, font, "GUN : %d", player->GunRounds);
  DrawStringToHandle(540, 385, "MG  :", c, font);
  DrawMgBar(575, 387, 610, 395, player->MgHeat, 40, true);
  DrawFormatStringToHandle(540, 400, c, font, "RP  : %d", player->Rockets);
  DrawFormatStringToHandle(540, 415, c, font, "ATM : %d", player->Missiles);
  DrawStringToHandle(540, 430, "RADAR", c, font);
  if (x0 >= 0) {
    DrawStringToHandle(520, 370 + 15 * (weapon - 1), ">>", c, font);
    static const char* const kNames[6] = {"", " GUN", "  MG", "  RP", " ATM", "RADAR"};
    DrawStringToHandle(x0, 252, kNames[weapon], c, font);
    switch (weapon) {
      case 1: DrawFormatStringToHandle(x0, 263, c, font, "%5d", player->GunRounds); break;
      case 2: DrawMgBar(x0, 266, x0 + 35, 272, player->MgHeat, 40, false); break;
      case 3: DrawFormatStringToHandle(x0, 263, c, font, "%5d", player->Rockets); break;
      case 4: DrawFormatStringToHandle(x0, 263, c, font, "%5d", player->Missiles); break;
      default: DrawStringToHandle(x0, 263, "  ---", c, font); break;
    }
  }
  DrawFlares(player->Flares);
  DrawJumpGauge(player->JumpCharges, player->JumpRecharge);
  DrawCannonArc(*player);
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
