// One frame of the mission HUD over the 3-D picture: unit markers and labels,
// the machine's own HUD with the DLS panel or the remote view's overlay with
// the full-screen map, alarms and notices, and the scenario's own elements.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Control/Hud/cub_game_gui_base.h"
#include "Control/Hud/cub_sub_menu.h"
#include "Control/Hud/cub_hud_units.h"
#include "Control/cub_common_calc.h"
#include "Control/Hud/cub_game_gui.h"
#include "Control/Sound/cub_speak_message.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit.h"

using namespace CubHudUnits;

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// The blend mode is global drawing state in DxLib and stays until it is set again, so a
// translucent step has to be followed by this or by the next mode.
void BlendOff() { SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255); }

// Marker half-height by distance: 70 pixels at 0, 10 from 56000 on.
std::int32_t MarkerSize(std::int32_t distance) {
  // The unsigned cast turns a negative distance into a huge one, which the clamp then treats as
  // 56000, so the result stays within 10 to 70.
  const std::uint32_t d = std::min<std::uint32_t>(static_cast<std::uint32_t>(distance), 56000);
  // At 28000, half of the range is left: 0.5 * 60 + 10 = 40.
  return static_cast<std::int32_t>((56000.0 - d) / 56000.0 * 60 + 10);
}

struct MarkerBox {
  std::int32_t left, top, right, bottom;
};

// The box is 1.3 times as wide as it is high: at distance 28000 the half-height is 40 and the
// half-width about 52.
MarkerBox BoxOf(const CubPose& p) {
  const std::int32_t s = MarkerSize(p.distance);
  return {static_cast<std::int32_t>(p.screenX - 1.3 * s), p.screenY - s,
          static_cast<std::int32_t>(p.screenX + 1.3 * s), p.screenY + s};
}

// The diagonals tell friends from enemies in DrawMarkers: friendly and yellow boxes are crossed,
// enemy boxes are left open.
void Outline(const MarkerBox& b, unsigned int colour, bool diagonals) {
  DrawBox(b.left, b.top, b.right, b.bottom, colour, 0);
  if (!diagonals) return;
  DrawLine(b.left, b.top, b.right, b.bottom, colour);
  DrawLine(b.right, b.top, b.left, b.bottom, colour);
}

bool DepthInView(const CubPose& p) { return p.depth >= 1 && p.depth <= 400000; }

// The outline is the same text drawn four times, one pixel off to each side. The coloured copy has
// to come last or the outline would cover it.
void OutlinedText(std::int32_t x, std::int32_t y, const char* text, unsigned int colour,
                  unsigned int outline, int font) {
  DrawStringToHandle(x - 1, y, text, outline, font);
  DrawStringToHandle(x + 1, y, text, outline, font);
  DrawStringToHandle(x, y - 1, text, outline, font);
  DrawStringToHandle(x, y + 1, text, outline, font);
  DrawStringToHandle(x, y, text, colour, font);
}

}  // namespace

// Reserves room for a label in a grid of 64 by 12 pixel cells, so that labels placed later in the
// frame cannot overlap it. It returns false when no row is free, and the caller then leaves the
// label out. On success y is unchanged if the label's own row was free; otherwise it becomes the
// middle of the row found. With y = 100 the own row is 8; if that is taken and row 9 is free, y
// becomes 114.
bool CubGameGui_CL::PlaceLabel(std::uint8_t* grid, std::int32_t x, std::int32_t width,
                               std::int32_t* y, std::int32_t steps, bool alternate) {
  std::int32_t c0 = x / 64;
  std::int32_t c1 = (x + width) / 64;
  const std::int32_t r0 = *y / 12;
  if (c0 < 0) c0 = 0;
  if (c0 >= kLabelColumns || c1 < 0) return false;
  if (c1 > kLabelColumns - 1) c1 = kLabelColumns - 1;
  if (r0 < 0 || r0 >= kLabelRows) return false;
  auto inside = [](std::int32_t r) { return r >= 0 && r < kLabelRows; };
  // All the columns are tested before one is marked, so a row that fails leaves no half-reserved
  // cells behind.
  auto take = [&](std::int32_t r) {
    for (std::int32_t c = c0; c <= c1; ++c)
      if (grid[r * kLabelColumns + c] != 0) return false;
    for (std::int32_t c = c0; c <= c1; ++c) grid[r * kLabelColumns + c] = 1;
    if (r != r0) *y = r * 12 + 6;
    return true;
  };
  // Rows are tried outwards from the label's own: with alternate set, the own row, one below, one
  // above, two below and so on; without it, downwards only. The search ends early once no
  // candidate row lies inside the grid.
  for (std::int32_t i = 0; i <= steps; ++i) {
    const std::int32_t down = r0 + i, up = r0 - i;
    const bool try_up = alternate && i > 0;
    if (!inside(down) && (!try_up || !inside(up))) return false;
    if (inside(down) && take(down)) return true;
    if (try_up && inside(up) && take(up)) return true;
  }
  return false;
}

// Walks the unit list once for three results: the boxes on screen, the label stacks that
// DrawLabels empties later, and the counts of friendly units that DrawRemoteView lists. It
// therefore has to run before both. Without a viewed unit the counts stay at the zero set by Draw.
void CubGameGui_CL::DrawMarkers(CubPlayer_CL& player, CubObjBase_CL* viewed) {
  CubSystemManager_CL& root = *System;
  const std::int32_t t = static_cast<std::int32_t>(root.FrameCounter);
  const unsigned int blue = GetColor(0, 150, 255), red = GetColor(255, 50, 0);
  const unsigned int white = GetColor(255, 255, 255), yellow = GetColor(255, 255, 0);
  const bool remote = player.RemoteViewId != 0;
  auto push_label = [&](CubObjBase_CL* u) {
    // The designated target is left out here because Draw adds it itself after the walk; pushing
    // it here too would label it twice.
    if (u->ObjectId == TargetId) return;
    // The clamp keeps the index within the three stacks whatever category a unit reports.
    const std::int32_t category = std::clamp(u->GetHudCategory(), 0, 2);
    LabelStacks[category].Push(u);
  };
  for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next) {
    CubObjBase_CL* u = n->object;
    if (!u) continue;
    const CubPose& p = u->PreviousPose;
    // The player's machine and units hidden from the link appear only in the remote view, in
    // yellow. They leave the loop here, before the counts, so they never show up in the overlay's
    // unit rows.
    if (u == &player || u->HiddenFromLink != 0) {
      if (!remote || !DepthInView(p)) continue;
      BlendOff();
      Outline(BoxOf(p), yellow, true);
      push_label(u);
      continue;
    }
    // Counting comes before the depth test, so friends outside the picture are listed too. The
    // index is taken before the increment and is therefore zero-based.
    if (viewed && IsFriend(u)) {
      if (u->AirFlag == 0) {
        if (u == viewed) ViewedGroundIndex = GroundCount;
        ++GroundCount;
      } else {
        if (u == viewed) ViewedAirIndex = AirCount;
        ++AirCount;
      }
    }
    if ((!IsFriend(u) && !SpottedLately(u, t)) || !DepthInView(p)) continue;
    const MarkerBox b = BoxOf(p);
    // Depths from 8000 short of the impact range up to the range itself qualify: an impact at
    // 50000 covers 42000 to 50000. The subtraction is done in 64 bits so that a very low range
    // cannot overflow. The parity test makes the fill flicker, on for every second update.
    const bool in_gun_range = std::int64_t{GunImpactRange} - 8000 <= p.depth &&
                              p.depth <= GunImpactRange && UpdateCount % 2 == 0;
    if (!IsFriend(u)) {
      if (in_gun_range) {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
        DrawBox(b.left, b.top, b.right, b.bottom, red, 1);
      }
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
      Outline(b, red, false);
      // While the cooldown runs, white replaces the red outline for three updates out of six.
      if (u->FireCooldown != 0 && UpdateCount % 6 < 3) Outline(b, white, false);
      push_label(u);
      continue;
    }
    // The viewed unit has been counted above, but gets no box or label over its own picture.
    if (u == viewed) continue;
    if (in_gun_range) {
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
      DrawBox(b.left, b.top, b.right, b.bottom, blue, 1);
    }
    // Nearer friends are drawn more solid: sizes 10 to 70 give an alpha of 90 to 150, so the mask
    // changes nothing in that range.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, (MarkerSize(p.distance) + 80) & 0xFF);
    Outline(b, blue, true);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 150);
    // Only these friendly types are labelled; the others keep just their box.
    if (TypeIn(u->GetTypeId(), {4, 5, 6, 33, 36, 43, 51, 8999, 9989, 9990, 9991, 9992, 9993, 9994,
                                9995, 9996, 9997, 9998, 10001, 10004, 11000, 99997}))
      push_label(u);
  }
  BlendOff();
}

// Empties the stacks from category 0 upwards. The order is the priority: earlier labels claim
// their grid cells first, and a later one that finds none is dropped for this frame.
void CubGameGui_CL::DrawLabels() {
  // Labels stay white whatever colour the script gives the HUD.
  const unsigned int c = GetColor(250, 250, 250);
  const unsigned int friend_back = GetColor(20, 70, 80);
  for (int category = 0; category < 3; ++category) {
    while (void* top = LabelStacks[category].Pop()) {
      auto* u = static_cast<CubObjBase_CL*>(top);
      const CubPose& p = u->PreviousPose;
      const bool enemy = !IsFriend(u);
      const bool unidentified = enemy && u->LockCountdown != 0;
      // Six pixels for each byte of the name plus 40 for margins and the distance; a name of 5
      // bytes gives 70. The length is bounded by the field because a full field may have no
      // terminator. An unidentified enemy shows only the distance and needs 30.
      const std::int32_t w =
          unidentified ? 30 : 6 * static_cast<std::int32_t>(strnlen(u->Name, sizeof u->Name)) + 40;
      std::int32_t x = p.screenX - w / 2;
      std::int32_t y = p.screenY + MarkerSize(p.distance) + 7;
      // Example: a distance of 23000 becomes 16000 after the first division and is shown as 0160.
      const auto m = static_cast<std::int32_t>(static_cast<std::uint32_t>(p.distance) / 1.4375 / 100);
      // Category 0 may move down by up to two rows; the others have to fit in their own row.
      if (!PlaceLabel(LabelGrid, x, w, &y, category == 0 ? 2 : 0, false)) continue;
      // Takes back the 7 added for the grid lookup. The box below is 12 pixels high, the same as
      // one grid row.
      y -= 7;
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, 120);
      DrawBox(x, y + 3, x + w, y + 15, enemy ? ColorBlack : friend_back, 1);
      BlendOff();
      if (unidentified) {
        DrawFormatStringToHandle(x + 4, y + 4, c, CaptionFont, "%04d", m);
      } else {
        DrawStringToHandle(x + 3, y + 4, u->NameText().c_str(), c, CaptionFont);
        DrawFormatStringToHandle(x + w - 31, y + 4, c, CaptionFont, ":%04d", m);
      }
    }
  }
}

void CubGameGui_CL::DrawOwnViewNotices(CubPlayer_CL& player) {
  const unsigned int bright = GetColor(250, 250, 250);
  if (AircraftAlertTimer > 300)
    OutlinedText(234, 340, "敵航空部隊を発見！", bright, ColorBlack, Font20);
  if (KervAlertTimer > 300) OutlinedText(234, 340, "高機動機体を確認！", bright, ColorBlack, Font20);
  // Both notices use the same line of the screen, so resupply takes precedence over the obstacle
  // warning.
  if (ResupplyTimer > 0) {
    const unsigned int c =
        System->FrameCounter % 2 == 0 ? GetColor(200, 200, 200) : GetColor(255, 255, 0);
    OutlinedText(273, 370, "－補給中－", c, ColorBlack, Font20);
  } else if (ObstacleTimer > 0) {
    OutlinedText(235, 370, "進行方向に障害物！", bright, ColorBlack, Font20);
  }
  // DrawThreatMarkers runs after this and works from these two copies; DrawRemoteView fills them
  // from the viewed unit instead.
  ThreatCount = player.ThreatCount;
  ThreatFrame = player.LastSpottedFrame;
}

// Draws the overlay for a camera that may be gone: viewed can be null, and then the heading counts
// as 0, the noise is at its strongest and no name is shown.
void CubGameGui_CL::DrawRemoteView(CubPlayer_CL& /*player*/, CubObjBase_CL* viewed) {
  CubSystemManager_CL& root = *System;
  // Only the heading tape (and the status below) takes the script's HUD
  // colour; the camera overlay stays white.
  const unsigned int tape = ColorHudText;
  const unsigned int c = GetColor(250, 250, 250);
  const std::int32_t h = CubCommonCalc_CL::NormalizeAngle((viewed ? viewed->GetAngles().heading : 0) + 18000);
  DrawBox(305, 3, 335, 19, tape, 0);
  DrawLine(320, 19, 320, 23, tape);
  DrawFormatStringToHandle(312, 6, tape, Font12, "%03d", h / 100);
  DrawLine(170, 23, 470, 23, tape);
  // The tape covers 40 degrees in 300 pixels, so its left end is 20 degrees before the heading and
  // the heading falls on the centre, 320.
  const std::int32_t h2 = CubCommonCalc_CL::NormalizeAngle(h - 2000);
  // Finds the first full ten degrees at or after the left end. With h2 = 12300 the mark is 13000
  // and is drawn at x = 170 + 0.075 * 700, cut to 222.
  std::int32_t mark = h2 % 1000 == 0 ? h2 : (h2 / 1000 + 1) * 1000;
  for (int i = 0; i < 7; ++i) {
    const auto x = static_cast<std::int32_t>(170 + 0.075 * (mark - h2));
    // True once the mark lies beyond 470, the right end of the tape.
    if (x - 9 > 461) break;
    DrawLine(x, 23, x, 28, tape);
    DrawFormatStringToHandle(x - 9, 30, tape, Font12, "%03d",
                             CubCommonCalc_CL::NormalizeAngle(mark) / 100);
    mark += 1000;
  }
  // DrawMarkers has already run in this frame, so the reset reaches its range test from the next
  // frame on.
  GunImpactRange = kNoImpact;
  root.SoundManager.StopSe(18);

  // Noise lines; a lost camera is all noise.
  if (root.CommonCalc.Random(3) == 0)
    SetDrawBlendMode(DX_BLENDMODE_ADD, 40);
  else
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 40);
  if (!viewed || viewed->GetHitPoints() == 0) {
    // Overrides the faint blend chosen above and adds a second layer one pixel lower, so a lost
    // camera gets two strong layers instead of one weak one.
    SetDrawBlendMode(DX_BLENDMODE_ADD, 150 + root.CommonCalc.Random(100));
    for (int k = 0; k < 15; ++k) DrawGraph(0, 1 + 32 * k, ScanLinePicture, 1);
    SetDrawBlendMode(DX_BLENDMODE_ADD, 200 + root.CommonCalc.Random(50));
  }
  for (int k = 0; k < 15; ++k) DrawGraph(0, 32 * k, ScanLinePicture, 1);
  BlendOff();

  if (viewed) {
    const std::string name = viewed->NameText();
    // Half the width at 10 pixels per byte: a name of 6 bytes starts at 290 and its frame runs
    // from 275 to 365.
    const auto n = static_cast<std::int32_t>(name.size()) * 5;
    DrawStringToHandle(320 - n, 60, name.c_str(), c, Font20);
    DrawBox(305 - n, 55, 335 + n, 83, c, 0);
  }
  DrawCircle(320, 240, 140, c, 0);
  static constexpr std::int32_t kReticle[][4] = {
      {170, 240, 180, 240}, {460, 240, 470, 240}, {320, 90, 320, 100},  {320, 380, 320, 390},
      {30, 240, 100, 240},  {540, 240, 610, 240}, {80, 330, 90, 330},   {100, 330, 140, 330},
      {150, 330, 160, 330}, {560, 330, 550, 330}, {540, 330, 500, 330}, {490, 330, 480, 330}};
  for (const auto& l : kReticle) DrawLine(l[0], l[1], l[2], l[3], c);

  DrawStringToHandle(6, 400, "ECM .......", c, Font12);
  DrawStringToHandle(6, 416, "ELINT .....", c, Font12);
  DrawStringToHandle(6, 432, "FCR GM >", c, Font12);
  DrawBox(58, 431, 86, 445, c, 1);
  DrawStringToHandle(60, 432, "NORM", ColorBlack, Font12);
  DrawStringToHandle(616, 400, "HUD", c, Font12);
  DrawBox(590, 399, 612, 413, c, 1);
  DrawStringToHandle(592, 400, "NAV", ColorBlack, Font12);
  DrawStringToHandle(616, 416, "NAV", c, Font12);
  DrawBox(584, 415, 612, 429, c, 1);
  DrawStringToHandle(586, 416, "NORM", ColorBlack, Font12);
  DrawStringToHandle(6, 80, "PACKAGE", c, Font12);

  // Twelve units fit in a row; the thirteenth starts again at x = 20, 32 pixels lower. The final y
  // also places the rows below, so they move down as the list grows.
  std::int32_t x = 20, y = 96;
  for (std::int32_t i = 0; i < GroundCount; ++i) {
    DrawStringToHandle(x, y, "＊", c, Font20);
    DrawFormatStringToHandle(x + 4, y + 14, c, Font12, "%02d", i + 1);
    if (i == ViewedGroundIndex) DrawStringToHandle(x + 7, y + 26, "^", c, Font12);
    x += 24;
    if ((i + 1) % 12 == 0) {
      x = 20;
      y += 32;
    }
  }
  DrawStringToHandle(6, y + 45, "PROXIMITY", c, Font12);
  for (std::int32_t i = 0; i < AirCount; ++i) {
    const std::int32_t ax = 24 + 12 * i;
    DrawStringToHandle(ax, y + 61, "＊", c, Font12);
    if (i == ViewedAirIndex) DrawStringToHandle(ax + 3, y + 73, "^", c, Font12);
  }
  if (PlayerHud) PlayerHud->DrawStatus(ColorHudText);
  ThreatCount = viewed ? viewed->ThreatCount : 0;
  ThreatFrame = viewed ? viewed->LastSpottedFrame : 0;
}

// Runs after the view's own drawing has set ThreatCount and ThreatFrame. In the own view viewed is
// null, so only the count is adjusted and no picture is drawn here.
void CubGameGui_CL::DrawThreatMarkers(CubObjBase_CL* viewed) {
  // Threats count for 15 frames: at frame 1000 a spotting from 985 on still passes. In the first
  // 15 frames the unsigned subtraction wraps to a huge value, and the method returns.
  const auto since = static_cast<std::uint32_t>(System->FrameCounter) - 15u;
  if (static_cast<std::uint32_t>(ThreatFrame) < since) return;
  ThreatCount = std::min(ThreatCount, 15);
  if (viewed && System->FrameCounter % 4 < 2) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
    const std::int32_t yaw = viewed->GetAimAngles().heading;
    for (std::int32_t i = 0; i < ThreatCount; ++i) {
      // The bearing is made relative to where the unit aims, so the picture turns with the view:
      // bearing 27000 with aim 18000 gives 90 degrees.
      const std::int32_t degrees = (viewed->ThreatBearings[i] - yaw) / 100;
      DrawRotaGraph(320, 240, 1.0, degrees * kRadiansPerDegree, ThreatPicture, 1);
    }
    BlendOff();
  }
  // A recent spotting with an empty list still leaves a count of 1.
  if (ThreatCount == 0) ThreatCount = 1;
}

// A frame that grows from the next unit's place on screen to the whole picture as the delay falls
// from 6. With n = 3 and the unit at x = 500, the centre is 410 and the half-width 160. The unit
// is looked up by id and may no longer exist.
void CubGameGui_CL::DrawViewSwitchBox(CubPlayer_CL& player) {
  const std::int32_t n = player.RemoteViewDelay;
  if (n == 0 || player.PendingRemoteViewId == 0) return;
  CubObjBase_CL* pending = System->ObjectManager.FindById(player.PendingRemoteViewId);
  if (!pending) return;
  const std::int32_t sx = pending->PreviousPose.screenX, sy = pending->PreviousPose.screenY;
  const auto hw = static_cast<std::int32_t>((6 - n) / 6.0 * 320);
  const auto hh = static_cast<std::int32_t>((6 - n) / 6.0 * 240);
  const auto cx = static_cast<std::int32_t>((sx - 320) * n / 6.0 + 320);
  const auto cy = static_cast<std::int32_t>((sy - 240) * n / 6.0 + 240);
  const unsigned int green = GetColor(0, 255, 0);
  DrawBox(cx - hw, cy - hh, cx + hw, cy + hh, green, 0);
  DrawBox(cx - hw + 1, cy - hh + 1, cx + hw - 1, cy + hh - 1, green, 0);
}

// Does not depend on Visible: Draw calls it outside the shown block, and only its own switch and a
// locked camera suppress it.
void CubGameGui_CL::DrawKillCounter() {
  if (KillCounterShown != 1 || System->Camera.IsLocked()) return;
  const CubGameDirector_CL& d = System->Director;
  const std::int32_t k = d.OtherKills + d.WalkingMachineKills + d.AircraftKills;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 30);
  for (auto [x, y] : {std::pair{519, 20}, {521, 20}, {520, 19}, {520, 21}})
    DrawFormatStringToHandle(x, y, ColorBlack, Font60, "%03d", k);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 180);
  DrawFormatStringToHandle(520, 20, ColorWhite, Font60, "%03d", k);
  BlendOff();
}

void CubGameGui_CL::DrawViewMessage(CubPlayer_CL& player) {
  const std::int32_t t = player.ViewMessageFrames;
  // Shown for four frames out of five, which makes the message flicker while it lasts.
  if (t == 0 || t % 5 >= 4) return;
  // The record holds 19 bytes with no promise of an end.
  char text[sizeof player.ViewMessage + 1] = {};
  std::memcpy(text, player.ViewMessage, sizeof player.ViewMessage);
  const std::int32_t w = 6 * static_cast<std::int32_t>(std::strlen(text));
  const std::int32_t x = 320 - w / 2;
  DrawBox(x - 6, 289, x + w + 6, 304, GetColor(255, 255, 255), 1);
  DrawStringToHandle(x, 290, text, ColorBlack, Font12);
}

void CubGameGui_CL::DrawSpeechBubbles() {
  for (CubObjectListNode* n = System->ObjectManager.MainList.first; n; n = n->next)
    if (n->object)
      if (CubSpeakMessage_CL* bubble = n->object->GetSpeechBubble()) bubble->Draw();
}

// Builds the frame from back to front, so the order of the calls is also what covers what. Markers
// come before labels, because they fill the stacks, and each view's drawing comes before the
// threat markers, because it supplies their data.
void CubGameGui_CL::Draw() {
  LastFlashSlots[0] = LastFlashSlots[1] = -1;
  LastDamageFrame = -1;
  ThreatFrame = 0;
  ThreatCount = 0;
  // The grid and the stacks hold one frame only; old cells would block places for labels that are
  // no longer there.
  for (std::uint8_t& cell : LabelGrid) cell = 0;
  for (CubArray_CL& stack : LabelStacks) stack.Clear();
  GroundCount = AirCount = 0;
  // 255 stands for no viewed unit in that row; a real index replaces it in DrawMarkers.
  ViewedGroundIndex = ViewedAirIndex = 255;
  // Saved because a FLIR picture replaces the colour for this frame only; it is put back at the
  // end, so leaving early in between would keep the replacement.
  const unsigned int hud_colour = ColorHudText;
  if (System && System->ObjectManager.IsFlirOn()) ColorHudText = GetColor(250, 250, 250);

  const bool shown = Visible == 1 && !(System && System->Camera.IsLocked());
  CubPlayer_CL* player = System ? CubPlayerOf(System->ObjectManager.GetPlayer()) : nullptr;
  // Without a player machine (the ending, a scene's first frames) nothing that
  // reads it is drawn; the scenario's own elements still are.
  const bool own_view = player && player->RemoteViewId == 0;
  LastRemoteView = player && !own_view ? 1 : 0;
  LastReticle = PlayerHud ? "none" : "";
  if (shown) {
    DrawScreenFlash();
    DrawLightningFlash();
    DrawZoomVignette();  // each sets the blend back to none
  }
  if (shown && player) {
    // The viewed unit is found again by id every frame: it may be gone.
    CubObjBase_CL* viewed =
        own_view ? nullptr : System->ObjectManager.FindById(player->RemoteViewId);
    const bool link = player->RemoteViewBlocked == 0;
    if (link) DrawMarkers(*player, viewed);
    if (own_view && TargetId != 0 && link)
      if (CubObjBase_CL* target = System->ObjectManager.FindById(TargetId))
        LabelStacks[std::clamp(target->GetHudCategory(), 0, 2)].Push(target);
    if (link) DrawLabels();
    if (own_view) {
      if (PlayerHud) PlayerHud->DrawHud();
      if (PlayerHud) LastReticle = PlayerHud->Reticle;
      TargetInSight = 0;
      DrawPanelComposition(*player);
      DrawPictureFlash();
      DrawMissileAlert();
      BlendOff();
      DrawOwnViewNotices(*player);
    } else {
      DrawRemoteView(*player, viewed);
      LastReticle = "remote";
    }
    DrawThreatMarkers(viewed);
    // The map takes its name places from the same grid as DrawLabels, so its names keep clear of
    // the labels already drawn.
    if (!own_view && TacticalMapShown == 1) DrawTacticalMap(viewed);
    DrawViewSwitchBox(*player);
  }
  TargetInSight = 0;
  if (System) DrawKillCounter();
  if (player) DrawViewMessage(*player);
  if (System) DrawSpeechBubbles();
  DrawScenarioPictures();
  if (shown) DrawCaptionBox();
  if (shown && player && !own_view) {
    // The menu and the cursor the player works with lie over everything the
    // frame shows, a lesson's pictures and the caption box among them; only
    // the fades cover them.
    if (OpenMenu) OpenMenu->Draw();
    const unsigned int c = GetColor(250, 250, 250);
    const std::int32_t cx = player->CursorX, cy = player->CursorY;
    DrawLine(cx - 5, cy - 10, cx, cy - 1, c);
    DrawLine(cx - 4, cy - 10, cx, cy, c);
    DrawLine(cx + 5, cy - 10, cx, cy, c);
  }
  DrawTransition();
  DrawFade();
  // Counts hidden frames too; DrawRouteMarks times the blinking steer point by it.
  ++DrawCount;
  ColorHudText = hud_colour;
  GuidedMissile = 0;
}
