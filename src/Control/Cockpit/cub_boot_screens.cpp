// The live pictures of the start-up cockpit: warning display, annunciator
// panel, HSI, RWR scope and main monitor. Each is drawn into the top-left
// corner of the drawing screen and copied into its screen image.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Control/Cockpit/cub_boot.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

namespace S = CubBootSwitch;

// Indexes into the Fonts array of loaded font handles.
constexpr int kFontLarge = 0, kFontNumber = 1, kFontSmall = 2;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

// These are functions because DxLib's GetColor is a run-time call; each colour is looked up when
// it is used.
unsigned int White() { return GetColor(255, 255, 255); }
unsigned int NearBlack() { return GetColor(10, 10, 10); }
unsigned int Green() { return GetColor(30, 180, 0); }
unsigned int DarkGreen() { return GetColor(10, 50, 0); }
unsigned int Amber() { return GetColor(255, 200, 0); }
unsigned int Red() { return GetColor(255, 0, 0); }
unsigned int Grey() { return GetColor(170, 170, 170); }
unsigned int HudGreen() { return GetColor(70, 230, 0); }
unsigned int ReticleGreen() { return GetColor(50, 255, 50); }

// (cx + r sin t, cy + r cos t).
int PolarX(double cx, double r, double t) { return static_cast<int>(cx + r * std::sin(t * kDegree)); }
// Angles are in degrees. Screen y grows downwards, so t = 0 points down, 90 right and 180 up, and
// a growing t turns anticlockwise. A negative r gives the opposite point. PolarY(75, 60, 180) is
// 15, near the top of a 150-pixel dial.
int PolarY(double cy, double r, double t) { return static_cast<int>(cy + r * std::cos(t * kDegree)); }

// Captures the w by h area at the origin into the given image, then clears the drawing screen so
// that nothing is left under the next picture. Whatever was drawn outside that area is cropped.
void Copy(int w, int h, int screen) {
  GetDrawScreenGraph(0, 0, w, h, screen);
  ClearDrawScreen();
}

}  // namespace

// The pictures share one corner of the drawing screen, so each must be drawn and copied before the
// next begins. A monitor whose frame count is zero is skipped, and its image is not redrawn here.
void CubBoot_CL::RenderScreens() {
  RenderWarningDisplay();
  RenderHsi();
  RenderRwr();
  RenderPanel();
  if (Mfd1Frames > 0) RenderMfd(MfdPage[0], Mfd1Frames, &MfdPageRecords[0], Mfd1Screen);
  if (Mfd2Frames > 0) RenderMfd(MfdPage[1], Mfd2Frames, &MfdPageRecords[1], Mfd2Screen);
  RenderMainMonitor();
  ClearDrawScreen();
}

// PoweredFrames picks the phase: white below 150, memory count below 300, then the text pages.
// WarnPageFrames picks the page: below 150 the boot list or the start cycles, from 150 on the
// caution list. This method also advances and resets WarnPageFrames, so calling it more than once
// a frame would speed up the page change.
void CubBoot_CL::RenderWarningDisplay() {
  const int font = Fonts[kFontSmall];
  const std::uint32_t c = PoweredFrames;
  DrawBox(0, 0, 203, 400, NearBlack(), 1);
  char line[64];
  if (c < 150) {
    DrawBox(0, 0, 203, 400, White(), 1);
  } else if (c < 300) {
    // Counts up to 1024 over 75 frames.
    const std::int32_t n = static_cast<std::int32_t>((c - 150) * 1024 / 75);
    // At c = 225, n is exactly 1024 and still has no OK. At c = 226 it is 1037, so the text stays
    // at 1024 with OK until frame 300.
    if (n <= 1024)
      std::snprintf(line, sizeof line, "MEMORY %dmb", n);
    else
      std::snprintf(line, sizeof line, "MEMORY %dmb ... OK", 1024);
    DrawStringToHandle(22, 25, line, White(), font);
  } else {
    // Cleared by the low-power page, which hides the bottom lines and also keeps WarnPageFrames
    // from advancing.
    bool footer = true;
    if (WarnPageFrames < 150) {
      int y = 25;
      if (PowerLevel >= 8) {
        DrawStringToHandle(22, y, "BOOT ............... OK", Green(), font);
        y += 14;
        DrawStringToHandle(22, y, "  SERVO control .... OK", Green(), font);
        y += 14;
        // Each optional group moves y on by itself, so the lines below close up when the group is
        // absent.
        const bool dls = Sw(S::Jtrs) != 0;
        if (dls) {
          DrawStringToHandle(22, y, "  DLS connecting ... OK", Green(), font);
          y += 14;
          DrawStringToHandle(22, y, "  DLS sync ......... OK", Green(), font);
          y += 14;
        }
        // A GpsCountdown of exactly 1 means ready here, as it does on the HSI and the main
        // monitor; 0 does not count.
        const bool gps = Sw(S::Egi) && GpsCountdown == 1;
        if (gps) DrawStringToHandle(22, y, "  GPS receiving lv.. OK", Green(), font);
        // Starts the hold before the caution page once both links are up. The increment further
        // down runs in the same frame, so the count leaves this frame as 2. After that, switching
        // either link off does not stop it.
        if (dls && gps && WarnPageFrames == 0) WarnPageFrames = 1;
      } else {
        bool any = false;
        const struct {
          std::int32_t timer;
          const char* text;
        } cycles[3] = {{ApuTimer, "APU START CYCLE"},
                       {Eng1Timer, "ENG1 START CYCLE"},
                       {Eng2Timer, "ENG2 START CYCLE"}};
        for (const auto& cy : cycles) {
          // Timer values 0 and 1 both count as not running.
          if (cy.timer < 2) continue;
          DrawStringToHandle(22, y, cy.text, Amber(), font);
          y += 14;
          any = true;
        }
        if (!any) DrawStringToHandle(22, y, "BOOT READY", White(), font);
        // Losing power during the hold starts the wait again from zero. From 150 on this branch is
        // not reached, so low power then appears as a red line on the caution page instead.
        WarnPageFrames = 0;
        footer = false;
      }
    }
    if (footer && WarnPageFrames >= 150) {
      DrawBox(0, 23, 203, 41, Amber(), 1);
      DrawStringToHandle(22, 25, "FAILED / CAUTION", NearBlack(), font);
      int y = 46;
      bool any = false;
      // Adds one line and moves y down by 14. The final y also places the MESSAGE bar: with a
      // single line y ends at 60 and the bar starts at 79.
      auto say = [&](const char* text, unsigned int colour) {
        DrawStringToHandle(22, y, text, colour, font);
        y += 14;
        any = true;
      };
      if (PowerLevel <= 7) say("Electricity is not enough.", Red());
      if (!Sw(S::Cam) || !Sw(S::Flir) || !Sw(S::LsRng)) say("Head sensors are disabled.", Amber());
      bool avionics = true;
      for (int s : {S::Cdu, S::Egi, S::Hsi, S::Hud, S::Iff, S::Jtrs, S::Mfd1, S::Mfd2, S::Rwr,
                    S::Tws})
        if (!Sw(s)) avionics = false;
      if (!avionics) say("Some avionics are disabled.", Amber());
      if (Sw(S::Refuel) || Sw(S::Filter)) say("Refueling.", Amber());
      // Runs after all the checks, so the list has at least one line.
      if (!any) say("No failed and cautions.", White());
      DrawBox(0, y + 19, 203, y + 37, Green(), 1);
      DrawStringToHandle(22, y + 21, "MESSAGE", NearBlack(), font);
      DrawStringToHandle(22, y + 42, "No messages", White(), font);
    }
    if (footer) {
      // Zero means the hold has not begun and must stay zero; any other value goes on counting,
      // also past 150.
      if (WarnPageFrames > 0) ++WarnPageFrames;
      DrawBox(0, 334, 203, 336, White(), 1);
      DrawStringToHandle(22, 342, "00:00:00 ST:1 ETA:----", White(), font);
      if (Sw(S::Egi)) DrawStringToHandle(22, 356, "N 35.21.20 E 138.51.35", White(), font);
    }
  }
  Copy(203, 400, WarningScreen);
}

// The panel images are turned a quarter turn anticlockwise about their centres to fit the 550 by
// 256 picture.
void CubBoot_CL::RenderPanel() {
  // Values above 2 share the last background. There is no lower limit, so Lighting must not be
  // negative.
  const int set = Lighting <= 2 ? Lighting : 2;
  DrawRotaGraph(275, 128, 1.0, -90 * kDegree, PanelBackgrounds[set], 0);
  if (Lighting != 2 && PoweredFrames > 0) {
    const int lamps = Lighting == 1 ? 1 : 0;
    for (int i = 0; i < 32; ++i) {
      // Powered frames 1 to 75 light all 32 lamps as a lamp test. After that, bit i of LampMask
      // decides lamp i.
      if (!(PoweredFrames < 76 || ((LampMask >> i) & 1u))) continue;
      // Lamps run up a column of four, then on to the next column 17 pixels to the right. Lamp 5
      // is in column 1, row 1, at (95, 151).
      DrawRotaGraph(78 + 17 * (i / 4), 199 - 48 * (i % 4), 1.0, -90 * kDegree,
                    LampTiles[lamps][i], 0);
    }
  }
  // Below frame 150 the icon blinks, lit for 6 of every 15 frames; from 150 on it is steady.
  if (IconFrames > 0 && (IconFrames >= 150 || IconFrames % 15 <= 5))
    DrawRotaGraph(275, 128, 1.0, -90 * kDegree, IconLamp, 1);
  Copy(550, 256, PanelScreen);
}

void CubBoot_CL::RenderHsi() {
  DrawBox(0, 0, 150, 150, NearBlack(), 1);
  for (int i = 0; i < 24; ++i) {
    // The 140-degree offset sets the fixed heading of the rose. Every sixth mark is a letter: i =
    // 5 gives N at 215 degrees, up and to the left, and W, S and E follow anticlockwise as on a
    // compass.
    const double t = 15 * i + 140;
    if ((i + 1) % 6 != 0) {
      DrawLine(PolarX(75, 55, t), PolarY(75, 55, t), PolarX(75, 45, t), PolarY(75, 45, t), Grey());
    } else {
      const char* letters[4] = {"N", "W", "S", "E"};
      // Text is placed by its top left corner, so the centre is moved from (75, 75) to (72, 68) to
      // keep the letters on the ring.
      DrawStringToHandle(static_cast<int>(72 + 47.5 * std::sin(t * kDegree)),
                         static_cast<int>(68 + 47.5 * std::cos(t * kDegree)),
                         letters[(i + 1) / 6 - 1], Grey(), Fonts[kFontNumber]);
    }
  }
  if (Sw(S::Cdu) && Sw(S::Egi) && GpsCountdown == 1) {
    const unsigned int course = GetColor(220, 255, 0);
    const double t = 190;
    DrawLine(PolarX(75, 62.5, t), PolarY(75, 62.5, t), PolarX(75, 30, t), PolarY(75, 30, t), course);
    const int px = PolarX(75, 62.5, t), py = PolarY(75, 62.5, t);
    // The tip is the outer end of the course line. The other corners lie 13 pixels away at 348 and
    // 32 degrees, which is 22 either side of 10, the direction back to the centre, so the head is
    // symmetrical.
    DrawTriangle(px, py, PolarX(px, 13, 348), PolarY(py, 13, 348), PolarX(px, 13, 32),
                 PolarY(py, 13, 32), course, 1);
    // Negative radii draw the tail on the far side, leaving the middle of the dial open.
    DrawLine(PolarX(75, -62.5, t), PolarY(75, -62.5, t), PolarX(75, -30, t), PolarY(75, -30, t),
             course);
    const unsigned int bar = GetColor(255, 220, 0);
    // Two lines one pixel apart make a thicker bar. It runs beyond the dial at both ends and is
    // cropped by the copy.
    for (int dx = 0; dx < 2; ++dx)
      DrawLine(PolarX(115, 150, 193) + dx, PolarY(75, 150, 193), PolarX(115, -150, 193) + dx,
               PolarY(75, -150, 193), bar);
    DrawBox(10, 12, 36, 24, White(), 1);
    DrawBox(112, 12, 140, 24, White(), 1);
    DrawStringToHandle(12, 12, "017k", NearBlack(), Fonts[kFontSmall]);
    DrawStringToHandle(114, 12, "C020", NearBlack(), Fonts[kFontSmall]);
  }
  const unsigned int w = White();
  DrawLine(70, 80, 70, 70, w);
  DrawLine(70, 70, 75, 67, w);
  DrawLine(75, 67, 80, 70, w);
  DrawLine(80, 70, 80, 80, w);
  DrawLine(80, 80, 70, 80, w);
  DrawLine(75, 75, 75, 60, w);
  Copy(150, 150, HsiScreen);
}

void CubBoot_CL::RenderRwr() {
  const unsigned int dg = DarkGreen(), g = Green();
  DrawBox(0, 0, 150, 150, NearBlack(), 1);
  DrawCircle(75, 75, 60, dg, 0);
  DrawCircle(75, 75, 35, dg, 0);
  DrawLine(75, 0, 75, 150, dg);
  DrawLine(0, 75, 150, 75, dg);
  // The filled disc wipes the crossing lines from the centre, so it must come after them and
  // before the ring's outline.
  DrawCircle(75, 75, 10, NearBlack(), 1);
  DrawCircle(75, 75, 10, dg, 0);
  for (int i = 0; i < 24; ++i) {
    const double t = 15 * i;
    // The marks at 45, 135, 225 and 315 degrees reach in to the inner ring; the others stop at the
    // outer one.
    const double r2 = i % 6 == 3 ? 35 : 60;
    DrawLine(PolarX(75, 70, t), PolarY(75, 70, t), PolarX(75, r2, t), PolarY(75, r2, t), dg);
  }
  const std::uint32_t c = RwrFrames;
  // Draws text at a bearing and radius, with a diamond for mark 1, a circle for 2 and nothing for
  // 0. The centre of 69 allows for text being placed by its corner, and the mark is centred on the
  // text: E2 at 20 degrees, radius 47, starts at (85, 113) with its mark at (90, 119).
  auto symbol = [&](const char* text, double t, double r, int mark) {
    const int x = PolarX(69, r, t), y = PolarY(69, r, t);
    DrawStringToHandle(x, y, text, g, Fonts[kFontSmall]);
    const int cx = x + 5, cy = y + 6;
    if (mark == 1) {
      DrawLine(cx - 12, cy, cx, cy - 12, g);
      DrawLine(cx, cy - 12, cx + 12, cy, g);
      DrawLine(cx + 12, cy, cx, cy + 12, g);
      DrawLine(cx, cy + 12, cx - 12, cy, g);
    } else if (mark == 2) {
      DrawCircle(cx, cy, 10, g, 0);
    }
  };
  // The scope is empty up to frame 75. E2 then has the diamond until frame 120; from 121 the
  // diamond passes to 12 and E2 gets a circle.
  if (c >= 76 && c <= 120) symbol("E2", 20, 47, 1);
  if (c >= 121) {
    symbol("12", 210, 22, 1);
    symbol("E2", 20, 47, 2);
  }
  if (c >= 181) {
    symbol("U", 165, 35, 0);
    symbol("U", 155, 35, 0);
  }
  if (c > 330) {
    // The three periods differ, so these symbols come and go out of step. All are hidden at frame
    // 331; they first appear at 481, 450 and 390 respectively.
    if (c % 300 > 180) symbol("U", 152, 47, 0);
    if (c % 225 < 75) symbol("U", 140, 47, 0);
    if (c % 195 < 75) symbol("U", 128, 47, 0);
  }
  Copy(150, 150, RwrScreen);
}

// Layers are drawn from back to front: camera picture or dark fill, then the page chosen by
// HudFrames. That is the test prompt for 1 to 150, the running test for 151 to 750 and the flight
// display above 750; at 0 no page is drawn.
void CubBoot_CL::RenderMainMonitor() {
  const std::uint32_t m = MonitorFrames, k = CameraFrames, h = HudFrames;
  const int font = Fonts[kFontNumber];
  if (m <= 14) {
    DrawBox(0, 0, 640, 480, White(), 1);
    // The early exit needs its own copy, or the white picture would never reach the monitor image.
    Copy(640, 480, MonitorScreen);
    return;
  }
  if (k > 0) {
    DrawGraph(0, 0, CameraPicture, 0);
    if (k <= 75) {
      // Focusing effect: one blurred copy is enlarged and one shrunk by f, which falls from about
      // 0.099 at k = 1 to 0 at k = 75, while their opacity rises from 30 to 80 of 255. At 76 both
      // vanish and leave the sharp picture.
      const double f = (75.0 - k) * 10 / 75 / 100;
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(k * 50 / 75 + 30));
      DrawRotaGraph(320, 240, 1 + f, 0, CameraBlurred, 0);
      DrawRotaGraph(320, 240, 1 - f, 0, CameraBlurred, 0);
      // The blend mode stays in force for later drawing, so it must be reset or everything after
      // it would be translucent.
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
  } else {
    DrawBox(0, 0, 640, 480, NearBlack(), 1);
  }
  const unsigned int hud = HudGreen();
  if (h >= 1 && h <= 150) {
    if (SceneClock % 8 < 6) {
      DrawStringToHandle(278, 229, "BIT TEST RDY", hud, font);
      // The second copy, one pixel to the right, makes the text look bold.
      DrawStringToHandle(279, 229, "BIT TEST RDY", hud, font);
    }
    DrawStringToHandle(278, 243, "    -> RUN", hud, font);
    DrawStringToHandle(278, 257, "       EXIT", hud, font);
  } else if (h >= 151 && h <= 750) {
    // The title blinks while tests are running and is steady from frame 586, when the last one is
    // done.
    if (h > 585 || SceneClock % 8 < 5) {
      DrawStringToHandle(208, 205, "BIT TEST", hud, font);
      DrawStringToHandle(209, 205, "BIT TEST", hud, font);
    }
    struct TestLine {
      const char* text;
      int y;
      std::uint32_t shown, done;
    };
    // Each test appears on the frame the one before it is done: at 301 the first line gains DONE
    // and the second is shown. The first has 0, so it is there as soon as the page opens.
    const TestLine tests[4] = {{"  AVIONICS TEST ...........     ", 224, 0, 301},
                               {"  COMMUNICATION TEST ......     ", 238, 301, 376},
                               {"  NAVIGATION TEST .........     ", 252, 376, 451},
                               {"  AUDIO TEST ..............     ", 266, 451, 586}};
    for (const TestLine& t : tests) {
      if (h < t.shown) continue;
      char line[64];
      std::snprintf(line, sizeof line, "%s%s", t.text, h >= t.done ? "DONE" : "");
      DrawStringToHandle(208, t.y, line, hud, font);
    }
    if (h >= 631) DrawStringToHandle(208, 285, "            NO FAILURE AND ERROR", hud, font);
    if (h < 586) {
      // These compare for equality, so each sound depends on this method seeing that exact frame
      // once: a skipped frame loses it and a repeated one asks for it again. Both fall within the
      // audio test.
      if (h == 465) PlayOnce(12);
      if (h == 525) PlayOnce(13);
    }
  } else if (h > 750) {
    const unsigned int w = White();
    char buf[32];
    DrawBox(305, 3, 335, 19, w, 0);
    DrawLine(320, 19, 320, 23, w);
    DrawStringToHandle(312, 4, "020", w, font);
    DrawLine(170, 23, 470, 23, w);
    for (int i = 0; i < 5; ++i) {
      // 75 pixels stand for 10 degrees. The third tick is at x = 320 and reads 020, matching the
      // boxed heading above it.
      const int x = 170 + 75 * i;
      DrawLine(x, 23, x, 25, w);
      std::snprintf(buf, sizeof buf, "%03d", 10 * i);
      DrawStringToHandle(x - 9, 28, buf, w, font);
    }
    DrawLine(579, 120, 579, 330, w);
    DrawLine(579, 225, 583, 225, w);
    DrawBox(583, 217, 608, 234, w, 0);
    DrawStringToHandle(587, 220, "7", w, font);
    // 50 pixels stand for 10 units, with 10 at y = 210. The pointer at y = 225 is 15 pixels lower,
    // which gives the boxed 7.
    const int alt_values[4] = {20, 10, 0, -10}, alt_ys[4] = {160, 210, 260, 310};
    for (int i = 0; i < 4; ++i) {
      DrawLine(574, alt_ys[i], 579, alt_ys[i], w);
      std::snprintf(buf, sizeof buf, "%3d", alt_values[i]);
      DrawStringToHandle(554, alt_ys[i] - 6, buf, w, font);
    }
    DrawLine(150, 240, 290, 240, w);
    DrawLine(490, 240, 350, 240, w);
    DrawCircle(320, 240, 15, w, 0);
    DrawLine(320, 225, 320, 215, w);
    if (MasterArm == 1) {
      const unsigned int rg = ReticleGreen();
      // The reticle shape follows the active station; stations not named here get none even when
      // armed.
      if (ActiveStation == 3 || ActiveStation == 7) {
        DrawCircle(320, 240, 80, rg, 0);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 50);
        DrawCircle(320, 240, 80, rg, 1);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
      } else if (ActiveStation == 4 || ActiveStation == 8) {
        DrawBox(230, 190, 410, 290, rg, 0);
        DrawLine(200, 175, 290, 220, rg);
        DrawLine(200, 305, 290, 260, rg);
        DrawLine(440, 175, 350, 220, rg);
        DrawLine(440, 305, 350, 260, rg);
      } else if (ActiveStation == 6) {
        DrawLine(310, 240, 317, 240, rg);
        DrawLine(323, 240, 330, 240, rg);
        DrawLine(320, 230, 320, 237, rg);
        DrawLine(320, 243, 320, 250, rg);
      }
    }
    DrawStringToHandle(260, 228, "×1.00", w, font);
    // A translucent dark copy, one pixel down and right, goes under the white text to keep it
    // readable over the camera picture.
    auto left_text = [&](int x, int y, const char* text) {
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, 120);
      DrawStringToHandle(x + 1, y + 1, text, NearBlack(), font);
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
      DrawStringToHandle(x, y, text, w, font);
    };
    if (Sw(S::Cdu) && Sw(S::Egi) && GpsCountdown == 1) {
      DrawLine(250, 217, 258, 225, w);
      DrawLine(258, 225, 250, 233, w);
      DrawLine(250, 233, 242, 225, w);
      DrawLine(242, 225, 250, 217, w);
      DrawCircle(315, 120, 5, w, 0);
      // Starts just outside the circle of radius 5. The cosine is subtracted, so here 0 degrees is
      // up, unlike in PolarX and PolarY, and -5 leans slightly left.
      DrawLine(static_cast<int>(315 + 6 * std::sin(-5 * kDegree)),
               static_cast<int>(120 - 6 * std::cos(-5 * kDegree)),
               static_cast<int>(315 + 15 * std::sin(-5 * kDegree)),
               static_cast<int>(120 - 15 * std::cos(-5 * kDegree)), w);
      left_text(10, 185, "WP01 / 1728m");
      left_text(10, 200, "TIME --:--:--");
      left_text(10, 215, "ETA  --:--:--/-000dsec");
    }
    left_text(10, 150, "Speed:0km/h");
    DrawLine(220, 232, 280, 232, w);
    DrawLine(420, 232, 350, 232, w);
    DrawStringToHandle(206, 228, "0", w, font);
    DrawStringToHandle(434, 228, "0", w, font);
    for (int rung : {10, 20}) {
      // The ladder has 80 pixels for 10 degrees from the horizon line at y = 232, so 10 is at 152
      // and -10 at 312. Rungs above are solid and those below dashed, and the end ticks point
      // towards the horizon.
      const int y = rung == 10 ? 152 : 72;
      DrawLine(220, y, 280, y, w);
      DrawLine(420, y, 360, y, w);
      DrawLine(220, y, 220, y + 10, w);
      DrawLine(420, y, 420, y + 10, w);
      std::snprintf(buf, sizeof buf, "%d", rung);
      DrawStringToHandle(200, y - 4, buf, w, font);
      DrawStringToHandle(434, y - 4, buf, w, font);
    }
    for (int rung : {-10, -20}) {
      const int y = rung == -10 ? 312 : 392;
      // Start and end x of each dash, mirrored about the screen centre at x = 320.
      const int dashes[6][2] = {{220, 233}, {243, 256}, {266, 280},
                                {360, 374}, {384, 397}, {407, 420}};
      for (const auto& d : dashes) DrawLine(d[0], y, d[1], y, w);
      DrawLine(220, y, 220, y - 10, w);
      DrawLine(420, y, 420, y - 10, w);
      std::snprintf(buf, sizeof buf, "%d", rung);
      DrawStringToHandle(196, y - 4, buf, w, font);
      DrawStringToHandle(434, y - 4, buf, w, font);
    }
    const bool gm = FcrMode == 6 && !ScanFreeze && ScanClock > 60 && DtsState == 2;
    if (Sw(S::Jtrs) || gm) {
      // With Jtrs on the box is blue at any time. Without it the box is red while SceneClock is
      // below 3150 and blue above 3160; from 3150 to 3160 neither holds and it disappears briefly.
      const bool blue_box = Sw(S::Jtrs) || SceneClock > 3160;
      const bool red_box = !Sw(S::Jtrs) && SceneClock < 3150;
      if (blue_box || red_box) {
        const unsigned int box = blue_box ? GetColor(0, 150, 255) : Red();
        DrawBox(59, 207, 189, 297, box, 0);
        DrawLine(59, 207, 189, 297, box);
        DrawLine(189, 207, 59, 297, box);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 120);
        DrawBox(79, 300, 169, 316, blue_box ? GetColor(20, 70, 80) : NearBlack(), 1);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        // The range figure needs the LsRng switch; otherwise dashes take its place.
        DrawStringToHandle(82, 302, Sw(S::LsRng) ? "TYPE-12 : 0037" : "TYPE-12 : ----", w,
                           Fonts[kFontSmall]);
      }
    }
  }
  (void)kFontLarge;
  Copy(640, 480, MonitorScreen);
}
