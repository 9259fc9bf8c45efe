/*
 * Draws the display for one machine whose weapons are chosen as pairs. DrawHud reads the pair once
 * and lets that number pick the sight, the zoom place, the tag positions and the rows marked in
 * the list. The drawing helpers hand state to one another through DxLib's global blend mode, so
 * their order matters: a backing goes down translucent, then blending is switched off for the text
 * and bars above it. The loaded sheet tiles are the one resource kept between frames; Init loads
 * them and the destructor frees them.
 */
#include "Control/Hud/cub_game_gui_v19e1_player.h"

#include <algorithm>

#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_v19e1.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr const char* kSheetPicture = "./Res/gui/v19e1command.bmp";

void BlendOff() { SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255); }
void Alpha(int a) { SetDrawBlendMode(DX_BLENDMODE_ALPHA, a); }

// The two tags' x by pair; other pairs take the first row.
void TagPlaces(std::uint8_t pair, std::int32_t* x0, std::int32_t* x1) {
  // The left edges keep the tags mirrored about the screen centre: a tag spans x0 - 5 to x0 + 40
  // or x1 - 5 to x1 + 40, so pair 3 covers 195 to 240 and 401 to 446.
  switch (pair) {
    case 3: *x0 = 200; *x1 = 406; return;
    case 4: *x0 = 225; *x1 = 381; return;
    default: *x0 = 240; *x1 = 366; return;
  }
}

}  // namespace

CubGameGuiV19E1Player_CL::CubGameGuiV19E1Player_CL() {
  // The handles must hold -1 before Init, because Init calls ReleaseImages, which would otherwise
  // pass garbage to DeleteGraph.
  std::fill(std::begin(CommandImages), std::end(CommandImages), -1);
}

CubGameGuiV19E1Player_CL::~CubGameGuiV19E1Player_CL() { ReleaseImages(); }

void CubGameGuiV19E1Player_CL::ReleaseImages() {
  for (int& handle : CommandImages) {
    if (handle != -1) DeleteGraph(handle);
    // Resetting the handle makes a second call harmless, as when Init is followed by the
    // destructor.
    handle = -1;
  }
}

void CubGameGuiV19E1Player_CL::Init(CubSystemManager_CL* system) {
  CubGameGuiBase_CL::Init(system);
  // Frees the tiles of an earlier Init, whose handles the load below would overwrite and leak.
  ReleaseImages();
  // A missing picture leaves every handle at -1: the cells stay empty.
  if (LoadDivGraph(kSheetPicture, kCommandImages, 4, 2, 60, 60, CommandImages) == -1)
    std::fill(std::begin(CommandImages), std::end(CommandImages), -1);
}

void CubGameGuiV19E1Player_CL::DrawHud() {
  if (!System) return;
  // The cast gives null for another kind of player as well as for none, and then nothing is drawn.
  auto* player = dynamic_cast<CubPlayerV19e1_CL*>(System->ObjectManager.GetPlayer());
  if (!player) return;
  const CubGameGui_CL& gui = System->Director.GameGui;
  const CubAngles view = ViewAngles(*player);
  const CubPose pose = player->GetPose();
  const std::uint8_t pair = player->Weapon;

  DrawHeading(view);
  DrawAltitude(pose);
  DrawHorizonLines();
  // The sight ring without its black outer circles.
  if (gui.TargetInSight == 0)
    DrawCircle(320, 240, 15, gui.ColorHudText, 0);
  else
    DrawSightRing();
  DrawTorsoTick(player->TurretYaw);
  // The radar and seeker marks need blending off first, while the gun cross keeps the mode the
  // ring left.
  switch (pair) {
    case CubPlayerV19e1_CL::kRadar:
      BlendOff();
      DrawRadarTrack(*player);
      DrawMissileGuide();
      DrawRadarRing(*player, 130000);
      break;
    case CubPlayerV19e1_CL::kMissiles:
      BlendOff();
      DrawSeeker(*player);
      break;
    case CubPlayerV19e1_CL::kGuns: DrawMgCross(true); break;  // in the ring's blending
    default: break;
  }
  // Pair 4 keeps the radar's factor place, pair 3 the seeker's empty middle.
  DrawZoom(pair == CubPlayerV19e1_CL::kRadar ? 5 : pair == CubPlayerV19e1_CL::kMissiles ? 4 : 1);
  DrawSteerPoint(*player);
  DrawClock(*player, 10, 200, 215, 0);
  // Speed is taken from the X and Z parts of the velocity, so climbing or falling does not change
  // the reading.
  DrawGearAndSpeed(*player, SpeedKmh(Hypot2D(player->VelocityX, player->VelocityZ)));
  DrawPitchLadder(view);

  std::int32_t x0 = 0, x1 = 0;
  TagPlaces(pair, &x0, &x1);
  // The tags come before the list because they also lay the dark panel that the list's text stands
  // on.
  DrawTags(x0, x1);
  DrawList(*player, x0, x1);
  DrawFlares(player->Flares);
  // Drawn last so that the sheet lies over the rest of the display while the key is held.
  if (player->OrderKeyHeld == 1) DrawCommandSheet(*player);
  BlendOff();
}

void CubGameGuiV19E1Player_CL::DrawSeeker(const CubPlayerV19e1_CL& player) const {
  const unsigned int yellow = GetColor(255, 255, 0);
  const double z = System->Camera.GetZoomRaw();
  // The ring grows with the camera's zoom: 80 pixels at 1, 160 at 2.
  const auto r = static_cast<int>(80 * z);
  DrawCircle(320, 240, r, yellow, 0);
  // The ring is already drawn, so an id of 0 or one that no longer finds an object loses just the
  // target mark and the L.
  if (player.SeekerTargetId == 0) return;
  CubObjBase_CL* target = System->ObjectManager.FindById(player.SeekerTargetId);
  if (!target) return;
  const CubPose p = target->GetPose();
  const std::int32_t sx = p.screenX, sy = p.screenY;
  Alpha(50);
  DrawBox(sx - 5, sy - 5, sx + 5, sy + 5, yellow, 1);
  BlendOff();
  DrawBox(sx - 5, sy - 5, sx + 5, sy + 5, yellow, 0);
  DrawLine(sx - 5, sy, sx - 12, sy, yellow);
  DrawLine(sx + 5, sy, sx + 12, sy, yellow);
  DrawLine(sx, sy - 5, sx, sy - 12, yellow);
  DrawLine(sx, sy + 5, sx, sy + 12, yellow);
  const CubGameGui_CL& gui = System->Director.GameGui;
  // The x follows the ring, 10 pixels outside its right edge at 320 + r.
  DrawStringToHandle(330 + r, 228, "L", yellow, gui.Font12);
}

void CubGameGuiV19E1Player_CL::DrawTags(std::int32_t x0, std::int32_t x1) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int black = gui.ColorBlack;
  const unsigned int c = gui.ColorHudText;
  Alpha(100);
  // Each tag has one upper corner cut off, the left tag its right corner and the right tag its
  // left. The backing is therefore built from a tall box, a low box and a triangle that meet at
  // shared edges; overlapping them would show darker bands under alpha.
  DrawBox(x0 - 5, 277, x0 + 34, 305, black, 1);
  DrawBox(x0 + 34, 290, x0 + 40, 305, black, 1);
  DrawTriangle(x0 + 34, 277, x0 + 40, 290, x0 + 34, 290, black, 1);
  DrawBox(x1 + 1, 277, x1 + 40, 305, black, 1);
  DrawBox(x1 - 5, 290, x1 + 1, 305, black, 1);
  DrawTriangle(x1 + 1, 277, x1 + 1, 290, x1 - 5, 290, black, 1);
  Alpha(130);
  // The backing of the weapon list, which DrawList fills with text from y 340 down to the radar
  // row at 430.
  DrawBox(510, 330, 630, 452, black, 1);
  DrawLine(x0 - 5, 275, x0 + 33, 275, c);
  DrawLine(x0 - 5, 277, x0 + 34, 277, c);
  DrawLine(x0 - 5, 275, x0 - 5, 307, c);
  DrawLine(x0 + 40, 290, x0 + 40, 307, c);
  DrawLine(x0 + 33, 275, x0 + 40, 290, c);
  DrawLine(x0 - 5, 305, x0 + 40, 305, c);
  DrawLine(x0 - 5, 307, x0 + 40, 307, c);
  DrawLine(x1 + 2, 275, x1 + 40, 275, c);
  DrawLine(x1 + 1, 277, x1 + 40, 277, c);
  DrawLine(x1 - 5, 290, x1 - 5, 307, c);
  DrawLine(x1 + 40, 275, x1 + 40, 307, c);
  DrawLine(x1 + 1, 275, x1 - 5, 290, c);
  DrawLine(x1 - 5, 305, x1 + 40, 305, c);
  DrawLine(x1 - 5, 307, x1 + 40, 307, c);
  BlendOff();
}

void CubGameGuiV19E1Player_CL::DrawChargeBar(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                             std::int32_t y2, std::uint32_t charge,
                                             std::uint32_t threshold, std::uint32_t span,
                                             bool tag) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  if (tag) Alpha(100);
  DrawBox(x1, y1, x2, y2, gui.ColorBlack, 1);
  BlendOff();
  // This test also guards the unsigned subtraction, which would wrap to a huge width if charge
  // were below threshold. With threshold 50, span 160 and a bar 28 wide, a charge of 130 gives 80
  // / 160 * 28 = 14 pixels, and 210 fills it.
  if (charge > threshold) {
    const auto w = static_cast<std::int32_t>(static_cast<double>(charge - threshold) / span *
                                             (x2 - x1));
    DrawBox(x1, y1, x1 + w, y2, GetColor(50, 100, 255), 1);
  } else if (System->FrameCounter % 2 == 0) {
    // Red is drawn on even frames; on odd ones the black field laid above shows through, which
    // makes the blink.
    DrawBox(x1, y1, x2, y2, GetColor(255, 0, 0), 1);
  }
  // The frame goes on last so that the fill cannot cover it.
  DrawBox(x1, y1, x2, y2, gui.ColorHudText, 0);
}

// Writes a row for each weapon whatever the pair, and repeats the rows of the current pair in the
// two tags. The rows stand 15 pixels apart from y 340, and the marks at the end rely on that
// spacing.
void CubGameGuiV19E1Player_CL::DrawList(const CubPlayerV19e1_CL& player, std::int32_t x0,
                                        std::int32_t x1) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int c = gui.ColorHudText;
  const int font = gui.Font12;
  const std::uint8_t pair = player.Weapon;
  const std::int32_t cool = player.GrenadeDelay;

  DrawFormatStringToHandle(550, 340, c, font, "GUN  : %d", player.GunRounds);
  // While the delay runs, a bar replaces the count. It shrinks as the delay falls: 45 fills the 24
  // pixels, and 30 gives 30 * 24 / 45 = 16. Multiplying first keeps the integer division from
  // dropping to 0.
  if (cool != 0) {
    DrawStringToHandle(550, 355, "AC130:", c, font);
    DrawBox(592, 355, 616, 366, gui.ColorBlack, 1);
    // Warning red in the list; the tag bar below keeps pure red.
    DrawBox(592, 355, 592 + cool * 24 / 45, 366, GetColor(255, 50, 0), 1);
    DrawBox(592, 355, 616, 366, c, 0);
  } else {
    DrawFormatStringToHandle(550, 355, c, font, "AC130: %d", player.SmokeGrenades);
  }
  if (pair == CubPlayerV19e1_CL::kMainGun) {
    DrawStringToHandle(x0, 280, " GUN", c, font);
    DrawFormatStringToHandle(x0, 291, c, font, "%5d", player.GunRounds);
    DrawStringToHandle(x1, 280, " AC130", c, font);
    if (cool != 0) {
      Alpha(100);
      DrawBox(x1, 294, x1 + 35, 300, gui.ColorBlack, 1);
      BlendOff();
      // The same delay scaled to the tag's 35 pixels, in floating point and then cut to a whole
      // number: 30 gives 23.
      DrawBox(x1, 294, x1 + static_cast<std::int32_t>(cool / 45.0 * 35), 300,
              GetColor(255, 0, 0), 1);
      DrawBox(x1, 294, x1 + 35, 300, c, 0);
    } else {
      DrawFormatStringToHandle(x1, 291, c, font, "%5d", player.SmokeGrenades);
    }
  }
  DrawStringToHandle(550, 370, "25mm :", c, font);
  DrawChargeBar(592, 372, 620, 380, player.MgHeat, 50, 160, false);
  DrawStringToHandle(550, 385, "40mm :", c, font);
  // Here the bar starts above 180 and is full at 260, so a charge of 220 fills half.
  DrawChargeBar(592, 387, 620, 395, player.HeavyGunHeat, 180, 80, false);
  if (pair == CubPlayerV19e1_CL::kGuns) {
    DrawStringToHandle(x0, 280, "25mm", c, font);
    DrawChargeBar(x0, 294, x0 + 35, 300, player.MgHeat, 50, 160, true);
    DrawStringToHandle(x1, 280, " 45mm", c, font);
    DrawChargeBar(x1, 294, x1 + 35, 300, player.HeavyGunHeat, 180, 80, true);
  }
  DrawFormatStringToHandle(550, 400, c, font, "ATM  : %d", player.Missiles);
  DrawFormatStringToHandle(550, 415, c, font, "SMOKE: %d", player.SpecialAmmo);
  if (pair == CubPlayerV19e1_CL::kMissiles) {
    DrawStringToHandle(x0, 280, " ATM", c, font);
    DrawFormatStringToHandle(x0, 291, c, font, "%5d", player.Missiles);
    DrawStringToHandle(x1, 280, " SMOKE", c, font);
    DrawFormatStringToHandle(x1, 291, c, font, "%5d", player.SpecialAmmo);
  }
  DrawStringToHandle(550, 430, "RADAR", c, font);
  if (pair == CubPlayerV19e1_CL::kRadar) {
    DrawStringToHandle(x0, 280, "RADAR", c, font);
    DrawStringToHandle(x0, 291, "  ---", c, font);
    DrawStringToHandle(x1, 280, " -----", c, font);
    DrawStringToHandle(x1, 291, "  ---", c, font);
    // The radar has a single row, so it gets the arrow without L and R.
    DrawStringToHandle(520, 430, ">>", c, font);
  } else if (pair >= 1 && pair <= 3) {
    // Each pair owns two rows, 30 pixels in all: pair 2 starts at 370, with L there, R at 385 and
    // the arrow between them at 377.
    const std::int32_t y = 340 + 30 * (pair - 1);
    DrawStringToHandle(520, y + 7, ">>", c, font);
    DrawStringToHandle(535, y, "L", c, font);
    DrawStringToHandle(535, y + 15, "R", c, font);
  }
}

// Lays out a cross around the screen centre, one arm for each order, with the arm of the current
// order in red. The arms begin 10 pixels outside the middle square, and narrow strips fill that
// gap.
void CubGameGuiV19E1Player_CL::DrawCommandSheet(const CubPlayerV19e1_CL& player) const {
  const unsigned int red = GetColor(255, 0, 0);
  const unsigned int white = GetColor(255, 255, 255);
  const std::uint8_t arm = player.WingmanOrder;
  const std::uint8_t option = player.FormationChoice;
  auto cell = [&](int a, int b, int c, int d, bool picked) {
    Alpha(50);
    DrawBox(a, b, c, d, picked ? red : white, 1);
  };
  auto picture = [&](int x, int y, int k) {
    // A tile that failed to load is skipped, but its cell is still drawn.
    if (CommandImages[k] == -1) return;
    Alpha(150);
    DrawGraph(x, y, CommandImages[k], 1);
  };
  cell(290, 210, 350, 270, false);
  cell(290, 200, 350, 210, false);
  cell(290, 270, 350, 280, false);
  cell(280, 210, 290, 270, false);
  cell(350, 210, 360, 270, false);
  // Up: advance.
  cell(290, 136, 350, 200, arm == CubPlayerV19e1_CL::kOrderAdvance);
  picture(290, 136, 0);
  // Down: form up, its three formations.
  if (arm != CubPlayerV19e1_CL::kOrderFormUp) {
    cell(290, 280, 350, 344, false);
    // With another order active, the lower arm shows one tile, that of the formation now chosen;
    // any value but 1 or 2 counts as the middle one.
    picture(290, 284, option == 1 ? 5 : option == 2 ? 6 : 4);
  } else {
    // With this order active, the arm opens into three tiles side by side. The red cell goes under
    // the chosen one, left for 1 and right for 2, and the other two have no cell behind them.
    if (option == 1)
      cell(230, 284, 290, 344, true);
    else if (option == 2)
      cell(350, 284, 410, 344, true);
    else
      cell(290, 284, 350, 344, true);
    picture(230, 284, 5);
    picture(290, 284, 4);
    picture(350, 284, 6);
  }
  // Left: hold; right: charge.
  cell(216, 210, 280, 270, arm == CubPlayerV19e1_CL::kOrderHold);
  picture(216, 210, 2);
  cell(360, 210, 424, 270, arm == CubPlayerV19e1_CL::kOrderCharge);
  picture(364, 210, 3);
  BlendOff();
}

void CubGameGuiV19E1Player_CL::DrawStatus(unsigned int colour) {
  if (!System) return;
  auto* player = dynamic_cast<CubPlayerV19e1_CL*>(System->ObjectManager.GetPlayer());
  if (!player) return;
  // The frame returns the y of the first row, and the four rows follow at steps of 18.
  const std::int32_t y0 = DrawStatusFrame(*player, colour, 198, 50, 36, 16);
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int c = gui.ColorHudText;
  DrawFormatStringToHandle(498, y0, c, gui.Font12, "GUN  : %d", player->GunRounds);
  DrawFormatStringToHandle(498, y0 + 18, c, gui.Font12, "AC130: %d", player->SmokeGrenades);
  DrawFormatStringToHandle(498, y0 + 36, c, gui.Font12, "ATM  : %d", player->Missiles);
  DrawFormatStringToHandle(498, y0 + 54, c, gui.Font12, "SMOKE: %d", player->SpecialAmmo);
}
