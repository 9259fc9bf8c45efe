/*
 * Draws one machine's display frame by frame: DrawHud fetches the player, checks that it is the
 * right machine and hands its values to the shared drawing parts, adding the watcher ring and fuel
 * gauge defined here. The panel parts read parallel tables of six entries. Alpha blending used on
 * the way is switched off again, so later drawing starts opaque. The remote view's status panel is
 * passed on to a second HUD object, which first receives this one's system and frame count.
 */
#include "Control/Hud/cub_game_gui_vw1_player.h"

#include <algorithm>

#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_vw1.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kTagX[6] = {240, 240, 240, 185, 200, 225};
constexpr const char* kNames[6] = {"", " GUN", "  MG", "  RP", " ATM", "MARK"};
// At most this many watchers have their bearings kept.
constexpr std::int32_t kWatcherSectors = 15;

}  // namespace

void CubGameGuiVW1Player_CL::DrawHud() {
  // Set before the early returns, so no reticle name from an earlier frame stays when there is no
  // player of this machine.
  Reticle = "none";
  if (!System) return;
  auto* player = dynamic_cast<CubPlayerVW1_CL*>(System->ObjectManager.GetPlayer());
  if (!player) return;
  const CubAngles view = ViewAngles(*player);

  DrawHeadingAltitudeHorizon(view, player->GetPose());
  DrawSightAndReticle(*player, {.rpLowerOnly = true, .radarFixedText = "MARK"});
  DrawNavigation(*player, view);
  DrawWatcherRing(*player);

  DrawWeaponPanel(*player,
                  {.tagX = kTagX, .names = kNames, .lastRow = "MARKER", .mgSpan = 80});
  DrawFlares(player->Flares);
  DrawFuelGauge(player->BoostEnergy);
  DrawCannonArc(*player);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

void CubGameGuiVW1Player_CL::DrawWatcherRing(CubPlayer_CL& player) const {
  // Four frames of every six.
  if (FrameCount % 6 > 3) return;
  const std::int32_t h = player.GetAimAngles().heading + player.TurretYaw;
  // A negative count draws nothing, and one above 15 stops at 15, so ThreatBearings is not read
  // past entry 14.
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
  // The gauge is 210 pixels high and full at 7000: 3500 gives 330 - 105 = 225, and 0 gives 330,
  // the bottom edge.
  const auto y = 330 - static_cast<std::int32_t>(fuel / 7000.0 * 210);
  const unsigned int light_red = GetColor(250, 100, 100);
  DrawBox(623, y, 630, 330, GetColor(250, 250, 100), 1);
  if (fuel > CubPlayerVW1_CL::kJumpEnergy) {
    // The reserve a jump needs.
    DrawBox(623, 287, 630, 330, light_red, 1);
  } else {
    // At or below the jump reserve the whole remaining bar flashes, three frames dark and three
    // light.
    DrawBox(623, y, 630, 330, FrameCount % 6 < 3 ? GetColor(80, 0, 0) : light_red, 1);
  }
  DrawBox(623, 120, 630, 331, gui.ColorHudText, 0);
  DrawStringToHandle(610, 340, "Fuel", gui.ColorHudText, gui.Font12);
}

void CubGameGuiVW1Player_CL::DrawStatus(unsigned int colour) {
  // The inner HUD gets these two values nowhere else in this class, so they are copied before each
  // draw.
  TypeTwelveStatus.System = System;
  TypeTwelveStatus.FrameCount = FrameCount;
  TypeTwelveStatus.DrawStatus(colour);
}
