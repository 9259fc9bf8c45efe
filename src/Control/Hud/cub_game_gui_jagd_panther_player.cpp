#include "Control/Hud/cub_game_gui_jagd_panther_player.h"

#include "Control/Hud/cub_rocket_status_panel.h"
#include "Control/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit.h"

namespace {

// Tag x by weapon; anything else takes the MG's place.
constexpr std::int32_t kTagX[6] = {240, 240, 240, 202, 200, 225};

}  // namespace

void CubGameGuiJagdPantherPlayer_CL::DrawHud() {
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
  // Without the black circles the ring, the torso tick and the reticle keep
  // the horizon's alpha 150 while no unit is under the sight.
  DrawSightRing(false);
  DrawTorsoTick(player->TurretYaw);
  switch (weapon) {
    case 2: DrawMgCross(true); Reticle = "mg"; break;
    case 3: DrawRpFrame(true); Reticle = "rp"; break;
    case 4: DrawAtmSeeker(player->SeekerTargetId, player->SeekerLock, true); Reticle = "atm"; break;
    case 5:
      DrawRadarTrack(*player);
      DrawMissileGuide();
      DrawRadarRing(*player, kRadarSpan);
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
  const bool listed = weapon >= 2 && weapon <= 5;
  const std::int32_t x0 = listed ? kTagX[weapon] : 240;
  DrawWeaponTag(x0);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 130);
  DrawBox(510, 360, 620, 432, gui.ColorBlack, 1);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  const unsigned int c = gui.ColorHudText;
  const int font = gui.Font12;
  DrawStringToHandle(540, 370, "MG  :", c, font);
  DrawMgBar(575, 372, 610, 380, player->MgHeat, kMgSpan, true);
  DrawFormatStringToHandle(540, 385, c, font, "RP  : %d", player->Rockets);
  DrawFormatStringToHandle(540, 400, c, font, "ATM : %d", player->Missiles);
  DrawStringToHandle(540, 415, "RADAR", c, font);
  if (listed) {
    DrawStringToHandle(520, 370 + 15 * (weapon - 2), ">>", c, font);
    static const char* const kNames[6] = {"", "", "  MG", "  RP", " ATM", "RADAR"};
    DrawStringToHandle(x0, 252, kNames[weapon], c, font);
    switch (weapon) {
      case 2: DrawMgBar(x0, 266, x0 + 35, 272, player->MgHeat, kMgSpan, false); break;
      case 3: DrawFormatStringToHandle(x0, 263, c, font, "%5d", player->Rockets); break;
      case 4: DrawFormatStringToHandle(x0, 263, c, font, "%5d", player->Missiles); break;
      default: DrawStringToHandle(x0, 263, "  ---", c, font); break;
    }
  }
  DrawFlares(player->Flares);
  DrawJumpGauge(player->JumpCharges, player->JumpRecharge);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

void CubGameGuiJagdPantherPlayer_CL::DrawStatus(unsigned int colour) {
  CubRocketStatusPanel::Draw(*this, colour);
}
