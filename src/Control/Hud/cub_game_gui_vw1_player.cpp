#include "Control/Hud/cub_game_gui_vw1_player.h"

#include <algorithm>

#include "Control/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_vw1.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kTagX[6] = {240, 240, 240, 185, 200, 225};
// At most this many watchers have their bearings kept.
constexpr std::int32_t kWatcherSectors = 15;

}  // namespace

void CubGameGuiVW1Player_CL::DrawHud() {
  Reticle = "none";
  if (!System) return;
  auto* player = dynamic_cast<CubPlayerVW1_CL*>(System->ObjectManager.GetPlayer());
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
    case 3: DrawRpFrame(true); Reticle = "rp"; break;
    case 4: DrawAtmSeeker(player->SeekerTargetId, player->SeekerLock); Reticle = "atm"; break;
    case 5:
      DrawRadarTrack(*player, true, "MARK");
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
  DrawWatcherRing(*player);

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
  DrawMgBar(575, 387, 610, 395, player->MgHeat, 80, true);
  DrawFormatStringToHandle(540, 400, c, font, "RP  : %d", player->Rockets);
  DrawFormatStringToHandle(540, 415, c, font, "ATM : %d", player->Missiles);
  DrawStringToHandle(540, 430, "MARKER", c, font);
  if (x0 >= 0) {
    DrawStringToHandle(520, 370 + 15 * (weapon - 1), ">>", c, font);
    static const char* const kNames[6] = {"", " GUN", "  MG", "  RP", " ATM", "MARK"};
    DrawStringToHandle(x0, 252, kNames[weapon], c, font);
    switch (weapon) {
      case 1: DrawFormatStringToHandle(x0, 263, c, font, "%5d", player->GunRounds); break;
      case 2: DrawMgBar(x0, 266, x0 + 35, 272, player->MgHeat, 80, false); break;
      case 3: DrawFormatStringToHandle(x0, 263, c, font, "%5d", player->Rockets); break;
      case 4: DrawFormatStringToHandle(x0, 263, c, font, "%5d", player->Missiles); break;
      default: DrawStringToHandle(x0, 263, "  ---", c, font); break;
    }
  }
  DrawFlares(player->Flares);
  DrawFuelGauge(player->BoostEnergy);
  DrawCannonArc(*player);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

void CubGameGuiVW1Player_CL::DrawWatcherRing(CubPlayer_CL& player) const {
  // Four frames of every six.
  if (FrameCount % 6 > 3) return;
  const std::int32_t h = player.GetAimAngles().heading + player.TurretYaw;
  const std::int32_t n = std::clamp(player.ThreatCount, 0, kWatcherSectors);
  const unsigned int green = GetColor(0, 255, 0);
  // Translucent layers, widest first: each sector brightens towards its centre.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 15);
  for (std::int32_t w : {3000, 2500, 2000, 1500})
    for (std::int32_t i = 0; i < n; ++i)
      CubGameGui_CL::DrawRingSector(320, 240, 133, 140, h - player.ThreatBearings[i] + 18000, w,
                                    green);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

void CubGameGuiVW1Player_CL::DrawFuelGauge(std::uint32_t fuel) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  const auto y = 330 - static_cast<std::int32_t>(fuel / 7000.0 * 210);
  const unsigned int light_red = GetColor(250, 100, 100);
  DrawBox(623, y, 630, 330, GetColor(250, 250, 100), 1);
  if (fuel > CubPlayerVW1_CL::kJumpEnergy) {
    // The reserve a jump needs.
    DrawBox(623, 287, 630, 330, light_red, 1);
  } else {
    DrawBox(623, y, 630, 330, FrameCount % 6 < 3 ? GetColor(80, 0, 0) : light_red, 1);
  }
  DrawBox(623, 120, 630, 331, gui.ColorHudText, 0);
  DrawStringToHandle(610, 340, "Fuel", gui.ColorHudText, gui.Font12);
}

void CubGameGuiVW1Player_CL::DrawStatus(unsigned int colour) {
  TypeTwelveStatus.System = System;
  TypeTwelveStatus.FrameCount = FrameCount;
  TypeTwelveStatus.DrawStatus(colour);
}
