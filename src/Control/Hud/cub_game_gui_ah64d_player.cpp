/*
 * Draws the overlay of one helicopter on the fixed 640 x 480 screen, largely by calling the pieces
 * inherited from the base HUD with this machine's own numbers. DrawHud looks the player object up
 * again on each call and draws nothing when it is missing or of another class. The pieces share
 * one global blend mode, which some of them change and leave changed, so their order affects how
 * later ones look.
 */
#include "Control/Hud/cub_game_gui_ah64d_player.h"

#include <cmath>

#include "Control/Hud/cub_rocket_status_panel.h"
#include "Control/cub_common_calc.h"
#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_ah64d.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// Tag x by weapon; anything else takes the MG's place.
constexpr std::int32_t kTagX[6] = {240, 240, 240, 202, 200, 225};
// Like kTagX this is indexed by weapon number. Entries 0 and 1 are placeholders: the panel is set
// up with first = 2 and looks up weapons 2 to 5.
constexpr const char* kNames[6] = {"", "", "  MG", "  RP", " ATM", "RADAR"};
// Closer to the centre than this the marker needs no line.
constexpr std::int32_t kMarkerLineFrom = 35;

}  // namespace

// Eight pixels per degree, 16 below the centre at pitch 0 (y = 256). Pitch 1000, 10 degrees, gives
// d = -1000 and y = 240 - 64 = 176. Adding and removing the half turn makes d signed, so 35900
// acts like -100.
std::int32_t CubGameGuiAh64dPlayer_CL::HorizonY(std::int32_t view_pitch) {
  const std::int32_t d = CubCommonCalc_CL::NormalizeAngle(-view_pitch + 18000) - 18000;
  return 240 + static_cast<std::int32_t>((d / 100.0 + 2) * 8);
}

std::int32_t CubGameGuiAh64dPlayer_CL::PowerBarHeight(std::int32_t collective) {
  return static_cast<std::int32_t>(collective / 100.0 * 210);
}

void CubGameGuiAh64dPlayer_CL::DrawHud() {
  // Set before the early returns, so a frame without this machine, or with a weapon outside 2 to
  // 5, reports "none" and not the previous reticle.
  Reticle = "none";
  if (!System) return;
  auto* player = dynamic_cast<CubPlayerAh64d_CL*>(System->ObjectManager.GetPlayer());
  if (!player) return;
  const CubAngles view = ViewAngles(*player);
  const CubPose pose = player->GetPose();
  const std::uint8_t weapon = player->Weapon;
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int c = gui.ColorHudText;

  DrawHeading(view);
  DrawAltitude(pose);

  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 150);
  const std::int32_t y = HorizonY(view.pitch);
  DrawLine(150, y, 290, y, c);
  DrawLine(490, y, 350, y, c);

  DrawSightRing(false);
  switch (weapon) {
    case 2: DrawMgCross(true); Reticle = "mg"; break;
    case 3: DrawRpFrame(true); Reticle = "rp"; break;
    case 4:
      DrawAtmSeeker(player->SeekerTargetId, player->SeekerLock, true);
      Reticle = "atm";
      break;
    case 5:
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
      DrawRadarTrack(*player);
      // The guide picture reads the missile flags that DrawRadarRing may clear, so it has to come
      // first.
      DrawMissileGuide();
      DrawRadarRing(*player, 170000);
      Reticle = "radar";
      break;
    default: break;
  }
  DrawFlightPathMarker(*player);
  DrawZoom(weapon);
  DrawSteerPoint(*player);
  DrawClock(*player, 10, 200, 215, 0);
  // The speed comes from the horizontal velocity here, not from the forward and slide speeds that
  // the shared overload reads.
  DrawGearAndSpeed(*player, SpeedKmh(Hypot2D(player->VelocityX, player->VelocityZ)));
  DrawPitchLadder(view);

  // No gun row: the list starts with the machine gun.
  DrawWeaponPanel(*player, {.first = 2,
                            .tagX = kTagX,
                            .unlistedTagX = 240,
                            .names = kNames,
                            .mgSpan = 220,
                            .boxBottom = 432});
  DrawFlares(player->Flares);
  DrawPowerGauge(player->Collective);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

void CubGameGuiAh64dPlayer_CL::DrawFlightPathMarker(const CubPlayerAh64d_CL& player) const {
  const unsigned int c = System->Director.GameGui.ColorHudText;
  const CubModelPoint& m = player.ModelPoints[20];
  const std::int32_t sx = m.screenX, sy = m.screenY, dz = m.depth;
  const std::int32_t a = CubCommonCalc_CL::GetVectorAngle(sx - 320, sy - 240);
  const std::int32_t r = Hypot2D(sx - 320, sy - 240);
  // Behind the eye the line blinks.
  if (r > kMarkerLineFrom && (dz >= 0 || FrameCount % 8 <= 4)) {
    // The line starts 15 pixels from the centre, on the sight ring's radius, so it does not cross
    // the reticle.
    const double t = (a + 9000) / 100.0 * kDegree;
    DrawLine(320 - static_cast<int>(15 * std::sin(t)), 240 + static_cast<int>(15 * std::cos(t)),
             sx, sy, c);
  }
  // Open circle in front of the eye, small dot from 0 down to -300, cross further behind.
  if (dz > 0) {
    DrawCircle(sx, sy, 8, c, 0);
  } else if (dz >= -300) {
    DrawCircle(sx, sy, 3, c, 1);
  } else {
    DrawLine(sx - 8, sy - 8, sx + 8, sy + 8, c);
    DrawLine(sx + 8, sy - 8, sx - 8, sy + 8, c);
  }
}

void CubGameGuiAh64dPlayer_CL::DrawPowerGauge(std::int32_t collective) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int c = gui.ColorHudText;
  const std::int32_t h = PowerBarHeight(collective);
  DrawBox(625, 330 - h, 635, 330, GetColor(70, 150, 255), 1);
  DrawBox(625, 120, 635, 331, c, 0);
  DrawStringToHandle(606, 340, "EngPw", c, gui.Font12);
  // The marks are not even quarters of the 210 pixel bar: the one at 230 is reached at collective
  // 48.
  for (int y : {120, 180, 230, 280, 330}) DrawLine(618, y, y == 120 ? 628 : 635, y, c, 0);
}

void CubGameGuiAh64dPlayer_CL::DrawStatus(unsigned int colour) {
  CubRocketStatusPanel::Draw(*this, colour);
}
