// The two multi-function displays of the start-up cockpit: power-on, data
// transfer, the menu and the FCR, DSMS, TAD and NAV pages. Demonstration
// content; the pages' state also feeds the main monitor's HUD.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Control/Cockpit/cub_boot.h"
#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

namespace S = CubBootSwitch;

// Indexes into Fonts, in the order the class lists its four sizes. The code below places text by
// fixed character widths, so changing a font means changing those offsets too.
constexpr int kFontLarge = 0, kFontNumber = 1, kFontSmall = 2, kFontLabel = 3;
constexpr double kPi = 3.14159265358979323846;

unsigned int Green() { return GetColor(30, 180, 0); }
unsigned int NearBlack() { return GetColor(10, 10, 10); }
unsigned int White() { return GetColor(255, 255, 255); }
unsigned int LinkBlue() { return GetColor(0, 70, 255); }

// Pages 1 to 4 equal the number of the button that chooses them: PressOsb stores the button number
// as the page, and RenderMfd inverts label i + 1 when it equals the page. The menu has no button;
// it returns only when a display loses power.
enum Page : std::uint8_t { kMenu = 0, kFcr = 1, kDsms = 2, kTad = 3, kNav = 4 };
// kHs to kSlav must stay consecutive. Range tests treat them as one group, and RenderMfd matches
// mode i + 1 with its i-th label.
enum Fcr : std::uint8_t { kOff = 0, kHs = 1, kVs = 2, kBore = 3, kSlav = 4, kRws = 5, kGm = 6 };

struct Waypoint {
  const char* position;
  const char* eta;
  const char* chain;
  const char* next;
};
// The index here is the bit number in WaypointMask. Deleting a waypoint clears its bit and leaves
// the table alone.
constexpr Waypoint kWaypoints[8] = {
    {"N 035.40.31.5324 E 139.45.50.3785", "ETA JST 2015/06/12 10:21:00", "CHAIN / NONE",
     "NEXT WP / AUTO:ARRIVAL"},
    {"N 035.11.55.7012 E 139.04.26.4258", "ETA JST 2015/06/12 11:48:00", "CHAIN / NONE",
     "NEXT WP / AUTO:ARRIVAL"},
    {"N 035.19.54.9725 E 139.22.02.1207", "ETA JST 2015/06/12 12:58:00",
     "CHAIN / [MASTER ARM:ON]", "NEXT WP / AUTO:ARRIVAL"},
    {"N 035.23.40.9201 E 139.31.35.2814", "ETA JST 2015/06/12 14:12:00", "CHAIN / NONE",
     "NEXT WP / AUTO:ARRIVAL"},
    {"N 035.27.36.9817 E 139.37.26.0021", "ETA JST 2015/06/12 15:38:00", "CHAIN / NONE",
     "NEXT WP / AUTO:ARRIVAL"},
    {"N 035.35.36.3620 E 139.44.26.1079", "ETA JST 2015/06/12 16:47:00", "CHAIN / NONE",
     "NEXT WP / AUTO:ARRIVAL"},
    {"N 035.43.49.0010 E 139.42.40.6615", "ETA JST 2015/06/12 17:28:00", "CHAIN / NONE",
     "NEXT WP / AUTO:ARRIVAL"},
    {"N 035.46.52.5828 E 139.35.51.9924", "ETA JST 2015/06/12 18:08:00", "CHAIN / NONE",
     "NEXT WP / NONE"},
};

// Offsets from the screen centre in pixels at scale 10, divided by 2 or 4 at the wider scales. A
// dot at x = 480 lands at 680 on the 400-pixel screen at scale 10, but at 480 / 4 + 200 = 320 at
// scale 40.
constexpr std::int32_t kLinkDots[32][2] = {
    {-10, -10}, {20, -50},   {22, -49},   {-40, -80},  {-42, -85},  {60, -115}, {64, -113},
    {75, -120}, {-52, -140}, {-60, -140}, {-65, -147}, {5, -160},   {10, -162}, {15, -167},
    {18, -170}, {23, -173},  {20, 20},    {30, 25},    {65, 35},    {70, 40},   {-5, 15},
    {-20, 30},  {-50, 50},   {-35, 55},   {-40, 60},   {85, 10},    {480, -50}, {485, -100},
    {478, -55}, {485, -45},  {468, -35},  {488, -65}};

int PresentWaypoints(std::uint8_t mask) {
  int n = 0;
  for (int k = 0; k < 8; ++k) n += (mask >> k) & 1;
  return n;
}

// The slot of the k-th present waypoint, -1 when there are fewer.
int SlotOfPresent(std::uint8_t mask, int k) {
  // k counts down on set bits only. With mask 11111101 in binary and k = 1, slot 0 uses up the
  // count, slot 1 is skipped as absent and slot 2 is returned.
  for (int slot = 0; slot < 8; ++slot)
    if ((mask >> slot) & 1)
      if (k-- == 0) return slot;
  return -1;
}

}  // namespace

// Advances the clocks that PressOsb and RenderMfd read. Both displays share the transfer, radar,
// weapon and map state; only the clock, page and page record belong to one display.
void CubBoot_CL::UpdateMfdState() {
  ++SceneClock;
  // Holding ScanClock is what stops the radar beam, since UpdateSweep derives the angle from this
  // clock alone.
  if (!ScanFreeze) ++ScanClock;
  for (int m = 0; m < 2; ++m) {
    std::uint32_t& clock = m == 0 ? Mfd1Frames : Mfd2Frames;
    if (Sw(m == 0 ? S::Mfd1 : S::Mfd2) && PowerLevel >= 4) {
      ++clock;
    } else {
      // A display that loses power starts over: its clock returns to the power-on pictures, and
      // its page and selections are forgotten.
      clock = 0;
      MfdPage[m] = kMenu;
      MfdPageRecords[m] = CubBootMfdPage{};
    }
  }
  // Low power also undoes the data transfer, so it must be loaded again. The radar mode, seeker
  // flags, waypoint mask and map settings are not reset here and survive the outage.
  if (PowerLevel < 4) {
    DtsState = 0;
    DtsCountdown = 0;
    MasterArm = 0;
    ActiveStation = 0;
  } else if (DtsCountdown > 0) {
    // DtsState goes from 0 (not loaded) to 1 (running) to 2 (done). PressOsb starts the countdown
    // at 75, so the pages open on the 75th call after the press.
    if (--DtsCountdown == 0 && DtsState == 1) DtsState = 2;
  }
  UpdateSeekerTone();
  UpdateSweep();
}

// The tone sounds while station 3 or 7 is active, the master arm is on and the data is loaded. It
// is re-evaluated on each call, so dropping any of these conditions silences it.
void CubBoot_CL::UpdateSeekerTone() {
  const int tone = Sounds[14];
  const bool seeking = PowerLevel >= 4 && DtsState == 2 &&
                       (ActiveStation == 3 || ActiveStation == 7) && MasterArm == 1;
  if (seeking) {
    // Bit 1 of SeekerFlags marks station 3 as cooled and bit 2 station 7, the same bits that
    // PressOsb sets with OSB12.
    const std::uint8_t cooled = ActiveStation == 3 ? 1 : 2;
    // Starting the loop only when it is not already playing keeps it from jumping back to its
    // beginning on each call.
    if (CheckSoundMem(tone) != 1) {
      SetSoundVolume(14, 255);
      PlaySoundMem(tone, DX_PLAYTYPE_LOOP, 1);
    }
    // A frequency of -1 restores the sound's own pitch, used once the seeker is cooled; until then
    // it plays at 16800 Hz.
    SetFrequencySoundMem((SeekerFlags & cooled) ? -1 : 16800, tone);
  } else {
    SetFrequencySoundMem(-1, tone);
    StopSoundMem(tone);
  }
}

// Turns ScanClock into a beam angle in hundredths of a degree, back and forth over 60 ticks, and
// tracks how far the radar picture has been uncovered. A direction of 0 means the GM mode has not
// been chosen yet.
void CubBoot_CL::UpdateSweep() {
  if (ScanDirection == 0) return;
  // The remainder is made signed before 30 is subtracted, otherwise the first half would wrap to a
  // huge number. Tick 0 gives -6360 and angle 3180, tick 15 gives -3180 and angle 0, tick 30 gives
  // 0 and angle -3180; then the beam climbs again.
  const auto h = static_cast<std::int32_t>((static_cast<std::int32_t>(ScanClock % 60) - 30) /
                                           30.0 * 6360);
  if (h <= 0) {
    // The rising pass ends at tick 59 with angle 2968, which leaves the lower mask at -212.
    // Setting it to 0 at the turn closes that gap.
    if (ScanDirection == 1) ScanPaintedLower = 0;
    ScanDirection = 255;
    ScanAngle = -h - 3180;
  } else {
    ScanDirection = 1;
    ScanAngle = h - 3180;
  }
  // Each mask angle moves only towards 0 and then stays there, so the picture is uncovered once.
  // Choosing GM again starts it over.
  if (ScanDirection == 1)
    ScanPaintedLower = std::max(ScanPaintedLower, ScanAngle - 3180);
  else
    ScanPaintedUpper = std::min(ScanPaintedUpper, ScanAngle + 3180);
}

// The old position must be saved before the move, because RenderMfd takes each track's heading
// from the difference. Positions are in thirds of a pixel at scale 10.
void CubBoot_CL::MoveTracks() {
  for (CubBootTrack& t : Tracks) {
    t.prevX = t.x;
    t.prevY = t.y;
  }
  Tracks[0].x += 8;
  Tracks[0].y -= 1;
  for (int i : {1, 2}) {
    Tracks[i].x -= 1;
    Tracks[i].y -= 2;
  }
  // This track follows an ellipse around (1300, 1000), computed from Frame instead of added up, at
  // a tenth of a degree per frame: 3600 frames for a full turn.
  const double a = Frame / 10.0 * kPi / 180.0;
  Tracks[3].x = static_cast<std::int32_t>(1300 + 200 * std::sin(a));
  Tracks[3].y = static_cast<std::int32_t>(1000 + 300 * std::cos(a));
  for (int i : {4, 5}) {
    Tracks[i].x -= 7;
    Tracks[i].y -= 2;
  }
  for (int i : {6, 7}) {
    Tracks[i].x -= 6;
    Tracks[i].y += 3;
  }
}

// Handles one button press for the display whose page and record are passed in. A press may also
// change state that the other display shows, such as the radar mode or the master arm.
void CubBoot_CL::PressOsb(std::uint8_t* page, std::uint32_t on_clock, CubBootMfdPage* record,
                          std::int32_t osb) {
  // Buttons are dead while RenderMfd still shows the white screen and the colour bars, which end
  // at clock 300.
  if (on_clock <= 300 || osb < 1 || osb > 20) return;
  // Before the transfer only OSB12 responds, on either display, and one transfer serves both.
  if (DtsState == 0) {
    if (osb == 12) {
      DtsState = 1;
      DtsCountdown = 75;
    }
    return;
  }
  if (DtsState == 1) return;
  // Choosing a page clears its record, even when that page is already showing. Settings kept in
  // the class, such as FcrMode or TadScale, are not affected.
  if (osb >= 1 && osb <= 4) {
    *page = static_cast<std::uint8_t>(osb);
    *record = CubBootMfdPage{};
    return;
  }
  // The fields change meaning with the page. FCR: 0 is the range step, 1 the elevation step. DSMS:
  // 0 is the selected station. NAV: 0 is the cursor, 1 the source, 2 the open action (0 none, 1
  // delete, 2 edit, 3 insert, 4 new).
  std::int32_t* f = record->field;
  switch (*page) {
    case kFcr: {
      // OSB06 to OSB09 switch between the four CCM modes only when one of them is already on;
      // OSB20 enters the group. In RWS, OSB06 to OSB08 set range and elevation instead.
      const bool basic = FcrMode >= kHs && FcrMode <= kSlav;
      switch (osb) {
        case 6:
          if (basic) FcrMode = kHs;
          // The steps 0, 1, 3, 7 are one less than the scale factor: RenderMfd shows step * 10 +
          // 10, giving 10, 20, 40, 80, and divides target offsets by step + 1.
          if (FcrMode == kRws) f[0] = f[0] == 0 ? 1 : f[0] == 1 ? 3 : f[0] == 3 ? 7 : 0;
          break;
        case 7:
          if (basic) FcrMode = kVs;
          // Steps 0 to 6 are shown multiplied by 5, so the display runs from 0 to 30.
          if (FcrMode == kRws) f[1] = std::min(f[1] + 1, 6);
          break;
        case 8:
          if (basic) FcrMode = kBore;
          if (FcrMode == kRws) f[1] = std::max(f[1] - 1, 0);
          break;
        case 9:
          if (basic) FcrMode = kSlav;
          break;
        case 11:
          if (FcrMode == kGm) ScanFreeze = ScanFreeze ? 0 : 1;
          break;
        case 17: FcrMode = kOff; break;
        case 18: {
          FcrMode = kGm;
          // The same formula as in UpdateSweep, so the beam does not jump on the next update. The
          // two must be changed together.
          const auto h = static_cast<std::int32_t>(
              (static_cast<std::int32_t>(ScanClock % 60) - 30) / 30.0 * 6360);
          ScanDirection = h <= 0 ? 255 : 1;
          ScanAngle = h <= 0 ? -h - 3180 : h - 3180;
          // Places both masks as far from 0 as the current beam angle demands, so the picture is
          // uncovered again from here.
          ScanPaintedLower = ScanAngle - 3180;
          ScanPaintedUpper = ScanAngle + 3180;
          break;
        }
        case 19: FcrMode = kRws; break;
        case 20:
          if (FcrMode == kOff || FcrMode == kRws || FcrMode == kGm) FcrMode = kHs;
          break;
        default: break;
      }
      break;
    }
    case kDsms: {
      // OSB06..09 are stations 5..8, OSB20..17 stations 1..4.
      std::int32_t station = 0;
      if (osb >= 6 && osb <= 9) station = osb - 1;
      if (osb >= 17 && osb <= 20) station = 21 - osb;
      if (station != 0) {
        // The first press selects a station on this display, a second press on the same one makes
        // it active for both displays.
        if (f[0] == station)
          ActiveStation = static_cast<std::uint8_t>(station);
        else
          f[0] = station;
        break;
      }
      const bool seeker = f[0] == 3 || f[0] == 7;
      // Bits 4 and 8 are the toggled SLAV/BORE choice of stations 3 and 7. Bits 1 and 2, set with
      // OSB12, record cooling and are only ever set, so cooling cannot be undone from this page.
      if (osb == 11 && seeker) SeekerFlags ^= f[0] == 3 ? 4 : 8;
      if (osb == 12 && seeker) SeekerFlags |= f[0] == 3 ? 1 : 2;
      if (osb == 15) {
        if (MasterArm == 0) {
          MasterArm = 1;
          // Arming drops any station activated earlier, so one has to be activated after the arm.
          // Disarming leaves ActiveStation as it is; the tone and the arrows test MasterArm as
          // well.
          ActiveStation = 0;
        } else {
          MasterArm = 0;
        }
      }
      break;
    }
    case kTad:
      if (osb == 6) TadScale = TadScale == 10 ? 20 : TadScale == 20 ? 40 : 10;
      if (osb == 7) TadMapLayer = static_cast<std::uint8_t>((TadMapLayer + 1) % 3);
      // The value is used as two bits: 1 draws roads, 2 draws expressways, so 3 draws both.
      if (osb == 8) TadLineLayer = static_cast<std::uint8_t>((TadLineLayer + 1) % 4);
      if (osb == 9) TadWaypointsOff = TadWaypointsOff ? 0 : 1;
      break;
    case kNav:
      if (osb == 6) {
        // Moving the cursor also abandons an open action. The upper limit of 7 ignores deleted
        // waypoints; RenderMfd pulls the cursor back to the last one present.
        f[0] = std::max(f[0] - 1, 0);
        f[2] = 0;
      } else if (osb == 7) {
        f[0] = std::min(f[0] + 1, 7);
        f[2] = 0;
      } else if (osb >= 11 && osb <= 13) {
        // These actions work on the first source only. While one is open, its own button cancels
        // it and the buttons of the others are ignored.
        if (f[1] == 0) {
          const std::int32_t mode = osb - 10;  // DEL, EDIT, INS
          if (f[2] == 0)
            f[2] = mode;
          else if (f[2] == mode)
            f[2] = 0;
        }
      } else if (osb == 14) {
        if (f[2] == 0)
          f[2] = 4;
        else if (f[2] == 4)
          f[2] = 0;
      } else if (osb == 15) {
        if (f[2] == 1) {
          // The cursor counts waypoints still present, so it has to be converted to a table slot.
          // The slot is -1 when the cursor is past the end, and then nothing is deleted.
          const int slot = SlotOfPresent(WaypointMask, f[0]);
          if (slot >= 0) WaypointMask = static_cast<std::uint8_t>(WaypointMask & ~(1u << slot));
          f[2] = 0;
        }
      } else if (osb >= 17 && osb <= 20) {
        // A new source resets cursor and action, since both refer to the list just left.
        f[1] = 20 - osb;  // OSB20 PRI1 .. OSB17 MANU
        f[0] = 0;
        f[2] = 0;
      }
      break;
    default: break;
  }
}

// Draws a label beside its button. Numbers run clockwise from the top left: 1 to 5 along the top,
// 6 to 10 down the right, 11 to 15 leftwards along the bottom, 16 to 20 up the left. The optional
// second text becomes another row, or another column at the sides.
void CubBoot_CL::DrawOsbLabel(std::int32_t osb, const char* first, const char* second,
                              bool inverted) {
  if (osb < 1 || osb > 20 || !first) return;
  const char* texts[2] = {first, second};
  const int lines = second ? 2 : 1;
  const unsigned int ink = inverted ? NearBlack() : Green();
  const unsigned int paper = inverted ? Green() : NearBlack();
  const int font = Fonts[kFontLabel];
  if ((osb >= 1 && osb <= 5) || (osb >= 11 && osb <= 15)) {
    // Slots are 74 pixels apart from 15 to 311, and text is centred at slot + 37. OSB2 gives slot
    // 89 and centre 126; OSB12 gives slot 237 and centre 274.
    const int slot = osb <= 5 ? 74 * osb - 59 : 1125 - 74 * osb;
    const int y0 = osb <= 5 ? 5 : 395 - 12 * lines;
    int x_min = 400, x_max = 0;
    for (int i = 0; i < lines; ++i) {
      const int len = static_cast<int>(std::strlen(texts[i]));
      // Characters count as 6 pixels wide, hence half a width of 3 per character. The backing box
      // takes the wider of the two rows.
      x_min = std::min(x_min, slot + 37 - 3 * len);
      x_max = std::max(x_max, slot + 37 + 3 * len);
    }
    DrawBox(x_min - 2, y0 - 2, x_max + 2, y0 + 12 * lines + 2, paper, 1);
    for (int i = 0; i < lines; ++i) {
      const int len = static_cast<int>(std::strlen(texts[i]));
      DrawStringToHandle(slot + 37 - 3 * len, y0 + 12 * i, texts[i], ink, font);
    }
    return;
  }
  // Vertical labels: one character under the other.
  const int slot = osb <= 10 ? 74 * osb - 429 : 1495 - 74 * osb;
  // On the right the columns grow inwards from the edge: one starts at x = 388, two at 382. On the
  // left they start at 5.
  const int x0 = osb <= 10 ? 394 - 6 * lines : 5;
  int longest = 0;
  for (int i = 0; i < lines; ++i)
    longest = std::max(longest, static_cast<int>(std::strlen(texts[i])));
  const int y_top = slot + 37 - 6 * longest;
  DrawBox(x0 - 2, y_top - 2, x0 + 7 * (lines - 1) + 6 + 2, y_top + 12 * longest + 2, paper, 1);
  for (int i = 0; i < lines; ++i) {
    const int len = static_cast<int>(std::strlen(texts[i]));
    const int y = slot + 37 - 6 * len;
    for (int c = 0; c < len; ++c) {
      // The drawing call takes a terminated string, so each character is wrapped in one of its
      // own.
      const char ch[2] = {texts[i][c], 0};
      DrawStringToHandle(x0 + 7 * i, y + 12 * c, ch, ink, font);
    }
  }
}

// Draws one display on the current draw screen and copies it to the given image. The stages follow
// in order: white screen, colour bars, data transfer, menu, chosen page. It also writes to the
// record, when the NAV cursor has to be pulled back.
void CubBoot_CL::RenderMfd(std::uint8_t page, std::uint32_t on_clock, CubBootMfdPage* record,
                           int screen) {
  const unsigned int green = Green(), dark = NearBlack(), white = White();
  const int large = Fonts[kFontLarge], small = Fonts[kFontSmall], label = Fonts[kFontLabel];
  DrawBox(0, 0, 400, 400, dark, 1);
  const std::int32_t* f = record->field;
  if (on_clock < 150) {
    DrawBox(0, 0, 400, 400, white, 1);
  } else if (on_clock < 300) {
    DrawGraph(0, 0, ColorBar, 0);
  } else if (DtsState != 2) {
    DrawStringToHandle(185, 166, "DTS", green, large);
    DrawStringToHandle(170, 194, "UPLOAD", green, large);
    // The prompt sits at OSB12, the one button PressOsb accepts in this state, and disappears once
    // the transfer runs.
    if (DtsState == 0) {
      DrawBox(260, 369, 289, 397, dark, 1);
      DrawStringToHandle(262, 371, "LOAD", green, label);
      DrawStringToHandle(262, 383, "ALL", green, label);
    }
  } else if (page == kMenu) {
    // These are the positions DrawOsbLabel would compute for OSB1 to OSB4.
    const int xs[4] = {43, 114, 191, 265};
    const char* names[4] = {"FCR", "DSMS", "TAD", "NAV"};
    for (int i = 0; i < 4; ++i) {
      const int len = static_cast<int>(std::strlen(names[i]));
      DrawBox(xs[i] - 2, 3, xs[i] + 6 * len + 2, 19, dark, 1);
      DrawStringToHandle(xs[i], 5, names[i], green, label);
    }
  } else {
    const auto not_soi = [&](int x1, int x2, int tx, const char* text) {
      DrawBox(x1, 318, x2, 354, white, 1);
      DrawStringToHandle(tx, 326, text, dark, large);
    };
    if (page == kFcr) {
      const auto horizon = [&]() {
        DrawLine(220, 200, 300, 200, green);
        DrawLine(180, 200, 100, 200, green);
        DrawLine(300, 200, 300, 220, green);
        DrawLine(100, 200, 100, 220, green);
      };
      const auto centre_ticks = [&]() {
        DrawBox(194, 190, 196, 211, green, 1);
        DrawBox(205, 190, 207, 211, green, 1);
      };
      switch (FcrMode) {
        case kOff: DrawStringToHandle(185, 190, "OFF", green, large); break;
        case kHs:
          horizon();
          for (int y : {149, 150, 250, 251}) DrawLine(30, y, 370, y, green);
          DrawStringToHandle(322, 128, "-5..5", green, small);
          DrawStringToHandle(30, 30, "CCM:HS", green, small);
          break;
        case kVs:
          horizon();
          for (int x : {149, 150, 250, 251}) DrawLine(x, 30, x, 370, green);
          DrawStringToHandle(260, 30, "-5..5", green, small);
          DrawStringToHandle(30, 30, "CCM:VS", green, small);
          break;
        case kBore:
        case kSlav:
          // The camera picture needs the FLIR switch; the cross is drawn either way. The
          // brightness setting tints the picture green and must be restored, or everything drawn
          // later would be tinted too.
          if (Sw(S::Flir)) {
            SetDrawBright(0, 150, 0);
            DrawGraph(-120, -40, CameraPicture, 0);
            SetDrawBright(255, 255, 255);
          }
          DrawLine(180, 200, 220, 200, white);
          DrawLine(180, 201, 220, 201, white);
          DrawLine(200, 180, 200, 220, white);
          DrawLine(201, 180, 201, 220, white);
          DrawStringToHandle(30, 30, FcrMode == kBore ? "CCM:BORE" : "CCM:SLAV", green, small);
          break;
        case kRws: {
          horizon();
          const std::uint32_t fr = Frame;
          // A marker that runs across and back in 30 frames. Frame 20 gives 15 - 5 = 10 and x = 35
          // + 10 * 330 / 15 = 255.
          const std::int32_t v = fr % 30 < 15 ? fr % 15 : 15 - fr % 15;
          const std::int32_t x = 35 + v * 330 / 15;
          DrawLine(x + 5, 360, x, 370, green);
          DrawLine(x - 5, 360, x, 370, green);
          DrawCircle(35, 365, 5, green, 0);
          DrawCircle(365, 365, 5, green, 0);
          centre_ticks();
          const std::int32_t ey = 230 + 30 * static_cast<std::int32_t>((fr / 15) % 4);
          DrawLine(355, ey - 5, 365, ey, green);
          DrawLine(355, ey + 5, 365, ey, green);
          DrawTriangle(385, 121, 380, 131, 390, 131, green, 1);
          DrawTriangle(385, 205, 380, 195, 390, 195, green, 1);
          char buf[16];
          std::snprintf(buf, sizeof buf, "%d", static_cast<int>(f[1] * 5));
          DrawStringToHandle(359, 157, buf, green, small);
          DrawStringToHandle(377, 157, "ELV", green, small);
          std::snprintf(buf, sizeof buf, "%d", static_cast<int>(f[0] * 10 + 10));
          DrawStringToHandle(359, 46, buf, green, small);
          DrawStringToHandle(377, 46, "RNG", green, small);
          DrawStringToHandle(30, 30, "RWS", green, small);
          // Offsets from the bottom centre (200, 400) are divided by r, so a longer range draws
          // the same target closer to that point.
          const std::int32_t r = f[0] + 1, e = f[1];
          const std::int32_t t = static_cast<std::int32_t>(SceneClock / 60);
          const auto target = [&](std::int32_t cx, std::int32_t cy) {
            DrawBox(cx - 6, cy - 3, cx + 6, cy + 3, green, 1);
          };
          // This pair climbs as SceneClock advances, one unit per 60 ticks, and each elevation
          // step shows it for a limited time: step 0 without limit, step 1 up to 1600, step 2 up
          // to 800.
          if (e == 0 || (e == 1 && t <= 1600) || (e == 2 && t <= 800)) {
            target(200 - 80 / r, 400 - (t + 70) / r);
            target(200 - 120 / r, 400 - (t + 30) / r);
          }
          // At ranges 10 and 20 this target falls outside the screen. At 40, r is 4 and it appears
          // at (312, 225).
          if (e == 4 || e == 5) target(200 + 450 / r, 400 - 700 / r);
          break;
        }
        case kGm: {
          DrawGraph(0, 0, RadarPicture, 0);
          // Both masks turn about the beam's origin at the bottom centre, by the angles
          // UpdateSweep keeps in hundredths of a degree.
          DrawRotaGraph2(200, 400, 500, 500, 1.0, ScanPaintedLower / 100.0 * kPi / 180.0,
                         RadarMasks[0], 1);
          DrawRotaGraph2(200, 400, 500, 500, 1.0, ScanPaintedUpper / 100.0 * kPi / 180.0,
                         RadarMasks[1], 1);
          if (!ScanFreeze) {
            // Angle 0 points straight up, so sine goes to x and cosine is subtracted from y. A
            // frozen scan shows no beam.
            const double b = ScanAngle / 100.0 * kPi / 180.0;
            SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
            DrawLine(200, 400, static_cast<int>(200 + 600 * std::sin(b)),
                     static_cast<int>(400 - 600 * std::cos(b)), white);
            SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
          }
          centre_ticks();
          DrawStringToHandle(30, 30, "GM", green, small);
          DrawBox(334, 381, 363, 397, ScanFreeze ? green : dark, 1);
          DrawStringToHandle(336, 383, "OVRD", ScanFreeze ? dark : green, label);
          break;
        }
        default: break;
      }
      if (FcrMode >= kHs && FcrMode <= kSlav) {
        const char* modes[4] = {"HS", "VS", "BORE", "SLAV"};
        // Each box is 12 pixels per letter plus 4 high, so HS takes 28 and BORE 52. A new name
        // needs new limits.
        const int tops[4] = {38, 112, 174, 248}, bottoms[4] = {66, 140, 226, 300};
        for (int i = 0; i < 4; ++i) {
          const bool current = FcrMode == i + 1;
          DrawBox(386, tops[i], 396, bottoms[i], current ? green : dark, 1);
          const int len = static_cast<int>(std::strlen(modes[i]));
          for (int c = 0; c < len; ++c) {
            const char ch[2] = {modes[i][c], 0};
            DrawStringToHandle(388, tops[i] + 2 + 12 * c, ch, current ? dark : green, label);
          }
        }
        DrawBox(3, 32, 13, 72, green, 1);
        for (int c = 0; c < 3; ++c) {
          const char ch[2] = {"CCM"[c], 0};
          DrawStringToHandle(5, 34 + 12 * c, ch, dark, label);
        }
      }
      not_soi(157, 243, 165, "NOT SOI");
      if (FcrMode == kOff || FcrMode == kRws || FcrMode == kGm) DrawOsbLabel(20, "CCM", nullptr, false);
      DrawOsbLabel(19, "RWS", nullptr, FcrMode == kRws);
      if (FcrMode == kGm) DrawOsbLabel(18, "GM", nullptr, false);
      if (FcrMode == kOff) DrawOsbLabel(17, "OFF", nullptr, false);
    } else if (page == kDsms) {
      for (int st = 1; st <= 8; ++st) {
        const bool left = st <= 4;
        // The row within the column; rows are 74 pixels apart like the buttons beside them.
        const int k = (st - 1) % 4;
        const int y = 25 + 74 * k;
        const int x1 = left ? 29 : 271, x2 = left ? 129 : 371;
        // Selection belongs to this display and fills the box. The active station is shared and is
        // marked by the arrow further down, so the two can differ.
        const bool selected = f[0] == st;
        if (selected) {
          DrawBox(x1, y, x2, y + 54, green, 1);
        } else {
          DrawBox(x1, y, x2, y + 54, green, 0);
          DrawBox(x1 + 2, y + 2, x2 - 2, y + 52, green, 0);
        }
        DrawBox(left ? x2 : 240, y, left ? 160 : x1, y + 54, green, 0);
        const unsigned int ink = selected ? dark : green;
        const int tx = left ? 34 : 276;
        const char* name = "Empty";
        const char* second = nullptr;
        const char* count = nullptr;
        int count_y = y + 46;
        if (st == 3 || st == 7) {
          name = "ATM   [SLAVE]";
          second = (SeekerFlags & (st == 3 ? 1 : 2)) ? "         COOL" : "          HOT";
          count = "6";
          count_y = y + 21;
        } else if (st == 4 || st == 8) {
          name = "RP    [SLAVE]";
          count = "40";
        } else if (st == 5) {
          name = "120mm GUN";
          count = "95";
        } else if (st == 6) {
          name = "GAU-8";
        }
        DrawStringToHandle(tx, y + 15, name, ink, label);
        if (second) DrawStringToHandle(tx, y + 27, second, ink, label);
        if (count) {
          const bool two = std::strlen(count) == 2;
          const int cx = left ? (two ? 138 : 141) : (two ? 250 : 253);
          DrawStringToHandle(cx, count_y, count, green, label);
        }
        if (MasterArm && ActiveStation == st) {
          const char* arrow = st == 3 || st == 4 ? "<-- ----- "
                              : st == 7 || st == 8 ? " ----- -->"
                                                   : "       -->";
          const int ay = st == 3 || st == 7 ? y + 21 : y + 46;
          DrawStringToHandle(170, ay, arrow, green, label);
        }
      }
      if (!MasterArm) not_soi(152, 248, 160, "WPNS OFF");
      // The printed numbers are not the station indexes used in the code: stations 5 to 8 on the
      // right read 2, 4, 6, 8 and stations 1 to 4 on the left read 1, 3, 5, 7.
      const char* numbers[8] = {"2", "4", "6", "8", "1", "3", "5", "7"};
      for (int i = 0; i < 4; ++i) DrawOsbLabel(6 + i, numbers[i], nullptr, false);
      for (int i = 0; i < 4; ++i) DrawOsbLabel(20 - i, numbers[4 + i], nullptr, false);
      const bool seeker = f[0] == 3 || f[0] == 7;
      if (seeker && !(SeekerFlags & (f[0] == 3 ? 1 : 2))) DrawOsbLabel(12, "COOL", nullptr, false);
      if (seeker)
        DrawOsbLabel(11, (SeekerFlags & (f[0] == 3 ? 4 : 8)) ? "SLAV" : "BORE", nullptr, false);
      if (MasterArm)
        DrawOsbLabel(15, "SAFE", nullptr, false);
      else
        DrawOsbLabel(15, "MSTR", "ARM", false);
      DrawOsbLabel(14, "PROF", nullptr, false);
    } else if (page == kTad) {
      // g divides all map offsets, while s picks the picture set drawn for that scale.
      const int g = TadScale == 10 ? 1 : TadScale == 20 ? 2 : 4;
      const int s = g == 1 ? 0 : g == 2 ? 1 : 2;
      if (TadMapLayer == 1 || TadMapLayer == 2) DrawGraph(0, 0, TadMaps[s], 1);
      if (TadMapLayer == 2) DrawGraph(0, 0, TadCities[s], 1);
      if (TadLineLayer & 1) DrawGraph(0, 0, TadRoads[s], 1);
      if (TadLineLayer & 2) DrawGraph(0, 0, TadExpressways[s], 1);
      // Ring radii for each scale, 0 meaning no ring. The 151-pixel ring of scale 10 becomes 76 at
      // scale 20 and 37 at scale 40, so it marks about the same distance.
      const int rings[3][2] = {{151, 0}, {151, 76}, {76, 37}};
      for (int r : rings[s]) {
        if (r == 0) continue;
        // Three dark circles under the green one give it an outline that stays readable over the
        // map.
        for (int d = -1; d <= 1; ++d) DrawCircle(200, 200, r + d, dark, 0);
        DrawCircle(200, 200, r, green, 0);
        DrawLine(196, 200 - r, 205, 200 - r, green);
        DrawLine(196, 200 + r, 205, 200 + r, green);
      }
      if (!TadWaypointsOff) {
        const int points[3][2] = {{-50, -125}, {-460, -356}, {-920, -312}};
        int px[3], py[3];
        for (int i = 0; i < 3; ++i) {
          px[i] = points[i][0] / g + 200;
          py[i] = points[i][1] / g + 200;
        }
        DrawLine(px[0], py[0], px[1], py[1], green);
        DrawLine(px[1], py[1], px[2], py[2], green);
        for (int i = 0; i < 3; ++i) {
          // The first waypoint flashes: it is left out for 4 of every 15 frames.
          if (i == 0 && Frame % 15 >= 11) continue;
          DrawCircle(px[i], py[i], 8, dark, 1);
          DrawCircle(px[i], py[i], 8, green, 0);
          char n[4];
          std::snprintf(n, sizeof n, "%d", i + 1);
          DrawStringToHandle(px[i] - 3, py[i] - 7, n, green, Fonts[kFontNumber]);
        }
      }
      if (Sw(S::Jtrs)) {
        for (const auto& d : kLinkDots) {
          const int x = d[0] / g + 200, y = d[1] / g + 200;
          DrawBox(x - 3, y - 3, x + 3, y + 3, dark, 1);
          DrawBox(x - 2, y - 2, x + 2, y + 2, LinkBlue(), 1);
        }
        for (const CubBootTrack& t : Tracks) {
          // Tracks use units three times finer than the dots, so slow movement is not lost to
          // rounding. Track 3, around (1300, 1000), comes into view at scale 40 near (308, 283).
          const int x = t.x / (3 * g) + 200, y = t.y / (3 * g) + 200;
          DrawCircle(x, y, 4, dark, 0);
          DrawCircle(x, y, 2, dark, 0);
          DrawCircle(x, y, 3, LinkBlue(), 0);
          // The y difference is reversed because screen y grows downwards.
          const std::int32_t a =
              CubCommonCalc_CL::GetVectorAngle(t.x - t.prevX, t.prevY - t.y) - 9000;
          // Placed as every angle on these pages: (r sin t, r cos t).
          const double r = a / 100.0 * kPi / 180.0;
          const int x1 = x + static_cast<int>(4 * std::sin(r)), y1 = y + static_cast<int>(4 * std::cos(r));
          const int x2 = x + static_cast<int>(8 * std::sin(r)), y2 = y + static_cast<int>(8 * std::cos(r));
          DrawLine(x1, y1, x2, y2, dark, 3);
          DrawLine(x1, y1, x2, y2, LinkBlue());
        }
      }
      DrawBox(194, 194, 206, 206, dark, 1);
      DrawBox(196, 196, 204, 204, green, 1);
      DrawLine(200, 190, 200, 200, green);
      DrawBox(372, 30, 398, 48, dark, 1);
      char sc[4];
      std::snprintf(sc, sizeof sc, "%d", TadScale);
      DrawString(374, 32, sc, white);
      const char* maps[3] = {"OFF", "MAP", "CITY"};
      const char* lines[4] = {"OFF", "ROAD", "HWAY", "BOTH"};
      // The padding in "M   " makes that column four characters long, so its letter stands at the
      // top instead of in the middle of the label.
      DrawOsbLabel(7, "M   ", maps[TadMapLayer % 3], false);
      DrawOsbLabel(8, "L   ", lines[TadLineLayer % 4], false);
      DrawOsbLabel(9, "W   ", TadWaypointsOff ? "OFF" : "WAYP", false);
    } else if (page == kNav) {
      const int present = PresentWaypoints(WaypointMask);
      if (f[1] == 0 && present > 0) {
        std::int32_t& cursor = record->field[0];
        // Deletions on either display can leave the cursor past the end. This writes to the
        // record, so the next button press starts from the corrected value.
        cursor = std::min(cursor, present - 1);
        // The list shows five rows and scrolls to keep the cursor visible: cursor 6 starts it at
        // entry 2 and puts the cursor on the last row.
        const int first = cursor >= 5 ? cursor - 4 : 0;
        for (int e = 0; e < 5 && first + e < present; ++e) {
          const int idx = first + e;
          const int slot = SlotOfPresent(WaypointMask, idx);
          const int top = 46 + 60 * e;
          const bool at = idx == cursor;
          if (at) DrawBox(56, top, 344, top + 56, green, 1);
          const unsigned int ink = at ? dark : green;
          char n[8];
          // The number is the place in the current list, not the table slot, so entries are
          // renumbered after a deletion. The first one gets a star.
          std::snprintf(n, sizeof n, idx == 0 ? "* %0d" : "  %0d", idx + 1);
          DrawStringToHandle(60, top + 18, n, ink, large);
          const Waypoint& w = kWaypoints[slot];
          const char* texts[4] = {w.position, w.eta, w.chain, w.next};
          for (int i = 0; i < 4; ++i) DrawStringToHandle(100, top + 4 + 12 * i, texts[i], ink, label);
          DrawLine(60, top + 58, 340, top + 58, green);
        }
      } else {
        DrawBox(56, 46, 344, 102, green, 1);
        DrawStringToHandle(100, 50, "NONE", dark, label);
        DrawLine(60, 104, 340, 104, green);
      }
      if (f[2] >= 2) {
        DrawBox(40, 164, 360, 236, green, 1);
        DrawBox(41, 165, 359, 235, dark, 1);
        DrawStringToHandle(52, 170, "LAT:", green, label);
        // The input mark blinks, shown for 8 of every 15 ticks.
        if (SceneClock % 15 < 8) DrawBox(76, 170, 82, 182, green, 1);
        DrawStringToHandle(196, 170, "LNG:", green, label);
        DrawStringToHandle(52, 182, "ETA:", green, label);
        DrawStringToHandle(52, 194, "CHAIN:", green, label);
        DrawStringToHandle(52, 206, "NEXT WP :", green, label);
      }
      not_soi(157, 243, 165, "NOT SOI");
      DrawTriangle(385, 47, 380, 57, 390, 57, green, 1);
      DrawTriangle(385, 131, 380, 121, 390, 121, green, 1);
      // The labels must match what PressOsb accepts: delete offers OK on OSB15 and CNSL on OSB11,
      // while the other actions show CNSL on the button that opened them.
      if (f[2] == 0) {
        if (f[1] == 0 && WaypointMask != 0) {
          DrawOsbLabel(11, "DEL", nullptr, false);
          DrawOsbLabel(12, "EDIT", nullptr, false);
          DrawOsbLabel(13, "INS", nullptr, false);
        }
        DrawOsbLabel(14, "NEW", nullptr, false);
      } else if (f[2] == 1) {
        DrawOsbLabel(15, "OK", nullptr, false);
        DrawOsbLabel(11, "CNSL", nullptr, false);
      } else {
        DrawOsbLabel(static_cast<std::int32_t>(f[2] == 2 ? 12 : f[2] == 3 ? 13 : 14), "CNSL",
                     nullptr, false);
      }
      const char* sources[4] = {"PRI1", "PRI2", "DLS", "MANU"};
      for (int i = 0; i < 4; ++i) DrawOsbLabel(20 - i, sources[i], nullptr, f[1] == i);
    }
    const char* names[4] = {"FCR", "DSMS", "TAD", "NAV"};
    for (int i = 0; i < 4; ++i) DrawOsbLabel(i + 1, names[i], nullptr, page == i + 1);
  }
  // The copy has to come before the clear, which leaves an empty draw screen for whatever is
  // rendered next.
  GetDrawScreenGraph(0, 0, 400, 400, screen);
  ClearDrawScreen();
}
