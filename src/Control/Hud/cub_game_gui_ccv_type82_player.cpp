/*
 * Draws one machine's display by mixing the shared elements of the base class with its own command
 * banner, order boxes and support list. Both methods fetch the player object afresh through the
 * system manager and draw nothing when the system or the machine is absent. The chosen weapon
 * number steers most of DrawHud: 6 to 10 select a banner and a list row, and 7 to 10 also index
 * the four support tables as weapon minus 7. Stocks and cool-downs are only read here.
 */
#include <cstdlib>
#include "Control/Hud/cub_game_gui_ccv_type82_player.h"

#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "kit/kit.h"

namespace {

struct Banner {
  const char* text;
  int r, g, b;  // negative: the HUD colour
  std::int32_t left, right;
};
// Indexed by weapon minus 6, so the order must follow the weapon numbers: weapon 8 takes entry 2,
// "Close Air Support".
constexpr Banner kBanners[5] = {
    {"choose Primary Target", -1, -1, -1, 252, 387},
    {"launch Air to Ground Missile", 255, 150, 150, 231, 408},
    {"Close Air Support", 0, 255, 0, 264, 375},
    {"reinforce Type-12 by LALO", 50, 180, 255, 240, 399},
    {"Fighter Sweep", 50, 255, 255, 276, 363},
};
constexpr const char* kRowLabel[4] = {"AGM  :", "CAS  :", "LALO :", "FS   :"};
// These are format strings and each must hold exactly one integer field. The order matches
// SupportStock and SupportCooldown.
constexpr const char* kRowCount[4] = {"AGM  : %d", "CAS  : %d", "LALO : %d", "FS   : %d"};
constexpr const char* kTagName[4] = {" AGM", " CAS", "LALO", "  FS"};

void BlendOff() { SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255); }
void Alpha(int a) { SetDrawBlendMode(DX_BLENDMODE_ALPHA, a); }

}  // namespace

void CubGameGuiCcvType82Player_CL::DrawHud() {
  if (!System) return;
  CubPlayerCcvType82_CL* ccv = CubCcvOf(System->ObjectManager.GetPlayer());
  if (!ccv) return;
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int c = gui.ColorHudText;
  const unsigned int black = gui.ColorBlack;
  const unsigned int red = GetColor(255, 50, 0);
  const int font = gui.Font12;
  const CubAngles view = ViewAngles(*ccv);
  const std::int32_t n = ccv->Weapon;
  // This range also guards the banner lookup below, which has five entries and no check of its
  // own.
  const bool item = n >= 6 && n <= 10;

  DrawHeading(view);
  DrawAltitude(ccv->GetPose());
  DrawHorizonLines();
  // The radar is always up: every item aims through it.
  if (item || n == 5) {
    BlendOff();
    DrawRadarTrack(*ccv, false);
    // The guide's picture lies between the ring's circles and its dots.
    DrawRadarCircles();
    DrawMissileGuide();
    DrawRadarDots(*ccv, 130000, true);
  }

  DrawStringToHandle(290, 52, "HQ COMMAND", c, font);
  if (item) {
    const Banner& b = kBanners[n - 6];
    const unsigned int bc = b.r < 0 ? c : GetColor(b.r, b.g, b.b);
    // Only the black backing is translucent; blending goes off again before the text and frame so
    // that they stay solid.
    Alpha(100);
    DrawBox(b.left, 65, b.right, 86, black, 1);
    BlendOff();
    DrawStringToHandle(b.left + 5, 70, b.text, bc, font);
    DrawBox(b.left + 1, 66, b.right - 1, 85, bc, 0);
  }

  // The box is always 81 wide, with its frame one pixel inside: x0 = 119 spans 119 to 200. The
  // text's x is passed separately because the captions differ in length.
  auto order_box = [&](std::int32_t x0, const char* text, std::int32_t tx, unsigned int tc) {
    Alpha(100);
    DrawBox(x0, 103, x0 + 81, 124, black, 1);
    BlendOff();
    DrawStringToHandle(tx, 108, text, tc, font);
    DrawBox(x0 + 1, 104, x0 + 80, 123, tc, 0);
  };
  DrawStringToHandle(148, 90, "MOVE", c, font);
  switch (ccv->SquadOrder) {
    case 0: order_box(119, "NO COMMAND", 130, c); break;
    case 1: order_box(119, "FOLLOW ME", 133, GetColor(250, 250, 250)); break;
    case 2: order_box(119, "STOP", 148, red); break;
    default: break;
  }
  DrawStringToHandle(468, 90, "FIRE", c, font);
  switch (ccv->HoldFire) {
    case 0: order_box(439, "WEAPONS FREE", 444, c); break;
    case 1: order_box(439, "CEASE FIRE", 450, red); break;
    default: break;
  }

  DrawZoom(5);  // the factor only, where the radar ring puts it
  DrawSteerPoint(*ccv);
  DrawClock(*ccv, 10, 200, 215, 0);
  // Its slide speed carries its steering: the speed is the forward one alone.
  DrawGearAndSpeed(*ccv, SpeedKmh(std::abs(static_cast<std::int64_t>(ccv->ForwardSpeed))));
  DrawWeaponTag(225);
  Alpha(130);
  DrawBox(510, 360, 620, 453, black, 1);
  BlendOff();

  DrawStringToHandle(540, 370, "PRIMARY TGT", c, font);
  if (n == 6) {
    DrawStringToHandle(225, 252, "PRIM", c, font);
    DrawStringToHandle(225, 263, "TARGET", c, font);
  }
  for (int k = 0; k < 4; ++k) {
    const std::int32_t y = 370 + 15 * (k + 1);
    const std::int32_t cool = ccv->SupportCooldown[k];
    const std::int32_t total = CubPlayerCcvType82_CL::kCooldown[k];
    const bool selected = n == 7 + k;
    if (cool != 0) {
      DrawStringToHandle(540, y, kRowLabel[k], c, font);
      DrawBox(582, y, 606, y + 11, black, 1);
      // Multiplying before the integer division keeps the fraction: half the cool-down left gives
      // 12 of the 24 pixels. The total must not be zero while a cool-down runs.
      DrawBox(582, y, 582 + cool * 24 / total, y + 11, red, 1);
      DrawBox(582, y, 606, y + 11, c, 0);
      if (selected) {
        DrawStringToHandle(225, 252, kTagName[k], c, font);
        Alpha(100);
        DrawBox(225, 266, 260, 272, black, 1);
        BlendOff();
        // The cast to double keeps the ratio from becoming 0 in integer division; half left gives
        // 17 of the 35 pixels.
        DrawBox(225, 266, 225 + static_cast<std::int32_t>(static_cast<double>(cool) / total * 35),
                272, GetColor(255, 0, 0), 1);
        DrawBox(225, 266, 260, 272, c, 0);
      }
    } else {
      DrawFormatStringToHandle(540, y, c, font, kRowCount[k], ccv->SupportStock[k]);
      if (selected) {
        DrawStringToHandle(225, 252, kTagName[k], c, font);
        DrawFormatStringToHandle(225, 263, c, font, "%5d", ccv->SupportStock[k]);
      }
    }
  }
  // Weapon 6 puts the marker at y 370 beside the primary target, weapon 10 at 430 beside the last
  // support.
  if (item) DrawStringToHandle(520, 370 + 15 * (n - 6), ">>", c, font);
  BlendOff();
}

// Unlike the HUD list, these rows show the stock even during a cool-down. The colour passed in
// reaches only the frame, which must be drawn first because it returns the rows' starting y.
void CubGameGuiCcvType82Player_CL::DrawStatus(unsigned int colour) {
  if (!System) return;
  CubPlayerCcvType82_CL* ccv = CubCcvOf(System->ObjectManager.GetPlayer());
  if (!ccv) return;
  const std::int32_t y0 = DrawStatusFrame(*ccv, colour, 198, 60, 41, 21);
  const CubGameGui_CL& gui = System->Director.GameGui;
  for (int k = 0; k < 4; ++k)
    DrawFormatStringToHandle(498, y0 + 18 * k, gui.ColorHudText, gui.Font12, kRowCount[k],
                             ccv->SupportStock[k]);
}
