/*
 * Holds the drawing pieces that the machine HUDs are assembled from, laid out in fixed pixels
 * round the screen centre (320, 240). Init must run first, because the pieces reach the shared
 * colours, fonts, camera and objects through System. The blend mode is global and outlives a call,
 * so a piece that does not set it draws with whatever the one before left behind. Targets are kept
 * as ids and looked up again for drawing. Some pieces also write state: the reticle name, the
 * gun's impact range and the missile tracking values.
 */
#include "Control/Hud/cub_game_gui_base.h"

void CubGameGuiBase_CL::Init(CubSystemManager_CL* system) {
  System = system;
  FrameCount = 0;
}

#include <algorithm>
#include <cmath>

#include "Control/cub_common_calc.h"
#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The mode stays in force until the next change, which is why several pieces take a keep_blend
// flag or end with this call.
void BlendOff() { SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255); }
void Alpha(int a) { SetDrawBlendMode(DX_BLENDMODE_ALPHA, a); }

// Mission clock seconds of a frame number.
std::int32_t ClockSeconds(std::int32_t frame) { return (frame - 31) / 15; }

}  // namespace

// The angles the overlay should follow: the player's own aim, or the aim of the unit being
// watched. If that unit can no longer be found the result is a default CubAngles, so callers need
// no null check.
CubAngles CubGameGuiBase_CL::ViewAngles(CubPlayer_CL& player) const {
  if (player.RemoteViewId == 0) return player.GetAimAngles();
  CubObjBase_CL* viewed = System->ObjectManager.FindById(player.RemoteViewId);
  return viewed ? viewed->GetAimAngles() : CubAngles{};
}

void CubGameGuiBase_CL::DrawHeading(const CubAngles& view) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int c = gui.ColorHudText;
  Alpha(150);
  DrawBox(305, 3, 335, 19, c, 0);
  DrawLine(320, 19, 320, 23, c);
  const std::int32_t h = CubCommonCalc_CL::NormalizeAngle(view.heading + 18000);
  CubCommonCalc_CL::DrawOutlinedText(312, 6, 255, c, 100, gui.ColorBlack, gui.Font12, "%03d",
                                     h / 100);
  DrawLine(170, 23, 470, 23, c);
  // The tape is 300 pixels for 40 degrees, 7.5 per degree, and begins 20 degrees before h so that
  // h falls on x = 320. For h = 4500, h2 is 2500, gap is 500 and mark becomes 3: the label 030
  // stands at x = 207, 15 degrees left of the centre.
  const std::int32_t h2 = CubCommonCalc_CL::NormalizeAngle(h - 2000);
  std::int32_t gap = (h2 / 1000 + 1) * 1000 - h2;
  std::int32_t mark = (h2 / 100) / 10;
  // On an exact multiple of ten degrees the formula yields a full step. The mark then belongs at
  // the left end itself, so gap drops to 0 and mark is not advanced.
  if (gap == 1000)
    gap = 0;
  else
    mark += 1;
  std::int32_t v = CubCommonCalc_CL::NormalizeAngle(mark * 1000);
  std::int32_t x = static_cast<std::int32_t>(gap * 0.075 + 170);
  for (int i = 0; i < 7; ++i) {
    DrawLine(x, 23, x, 28, c);
    DrawFormatStringToHandle(x - 9, 30, c, gui.Font12, "%03d", v / 100);
    x += 75;
    // Stops once a mark would lie beyond the tape's right end at x = 470. At most five marks fit,
    // so this ends the loop before the count of seven does.
    if (x - 9 > 461) break;
    v = CubCommonCalc_CL::NormalizeAngle(v + 1000);
  }
}

void CubGameGuiBase_CL::DrawAltitude(const CubPose& pose) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int c = gui.ColorHudText;
  // World y grows downwards, hence the minus sign. With 143.75 world units to the metre, a is the
  // height in tenths of a metre: y = -14375 gives 1000, shown as 100.
  const auto a = static_cast<std::int32_t>(-pose.y / 10.0 / 1.4375);
  DrawLine(579, 120, 579, 330, c);
  DrawLine(579, 225, 583, 225, c);
  CubCommonCalc_CL::DrawOutlinedText(587, 220, 255, c, 100, gui.ColorBlack, gui.Font12, "%d",
                                     a / 10);
  DrawBox(583, 217, 608, 234, c, 0);
  // The scale runs 50 pixels per 10 metres and starts 30 metres above the current height. For a =
  // 1230, s is 1530 and r is 30, so the first mark is 150 at y = 90, which is clipped. The next is
  // 140 at y = 140, 85 pixels above the pointer for 17 metres.
  const std::int32_t s = a + 300;
  const std::int32_t r = s % 100;
  std::int32_t y = 225 - static_cast<std::int32_t>(150 - r * 0.5);
  std::int32_t v = s / 10;
  v -= v % 10;
  for (int i = 0; i < 7; ++i) {
    if (y >= 120 && y <= 330) {
      DrawLine(574, y, 579, y, c);
      DrawFormatStringToHandle(554, y - 6, c, gui.Font12, "%3d", v);
    }
    y += 50;
    v -= 10;
  }
}

// This pair is fixed at the centre and ignores the pitch; the moving horizon is the zero line of
// DrawPitchLadder. The gap from 290 to 350 leaves room for the sight. The blend mode stays at
// alpha 150 afterwards.
void CubGameGuiBase_CL::DrawHorizonLines() const {
  const unsigned int c = System->Director.GameGui.ColorHudText;
  Alpha(150);
  DrawLine(150, 240, 290, 240, c);
  DrawLine(490, 240, 350, 240, c);
}

// The exit blend mode depends on the path. With no unit under the sight and no black circles the
// caller's mode is left alone; the other two paths end with blending off. A reticle drawn next
// with keep_blend inherits that result.
void CubGameGuiBase_CL::DrawSightRing(bool black_circles) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  if (gui.TargetInSight == 0 && !black_circles) {
    DrawCircle(320, 240, 15, gui.ColorHudText, 0);
    return;
  }
  if (gui.TargetInSight == 0) {
    Alpha(40);
    DrawCircle(320, 240, 14, gui.ColorBlack, 0);
    DrawCircle(320, 240, 16, gui.ColorBlack, 0);
    BlendOff();
    DrawCircle(320, 240, 15, gui.ColorHudText, 0);
    return;
  }
  // The colour changes on alternate frames, so the ring flickers while a unit is under the sight.
  const unsigned int c = FrameCount % 2 == 0 ? GetColor(255, 200, 200) : GetColor(255, 50, 0);
  Alpha(150);
  DrawCircle(320, 240, 15, c, 0);
  Alpha(50);
  DrawCircle(320, 240, 14, c, 0);
  BlendOff();
}

void CubGameGuiBase_CL::DrawTorsoTick(std::int32_t torso_yaw) const {
  const unsigned int c = System->Director.GameGui.ColorHudText;
  // The division is on integers, so the tick moves in whole degrees. Yaw 0 becomes 180 degrees and
  // points straight up, from y = 225 to 215; yaw 9000 becomes 90 degrees and points right, from x
  // = 335 to 345.
  const double a = (18000 - torso_yaw) / 100 * kDegree;
  const double sn = std::sin(a), cs = std::cos(a);
  DrawLine(static_cast<int>(320 + 15 * sn), static_cast<int>(240 + 15 * cs),
           static_cast<int>(320 + 25 * sn), static_cast<int>(240 + 25 * cs), c);
}

// The four arms stop 3 pixels short of the centre, so the aiming point itself stays uncovered.
void CubGameGuiBase_CL::DrawMgCross(bool keep_blend) const {
  const unsigned int c = System->Director.GameGui.ColorHudText;
  if (!keep_blend) BlendOff();
  DrawLine(310, 240, 317, 240, c);
  DrawLine(323, 240, 330, 240, c);
  DrawLine(320, 230, 320, 237, c);
  DrawLine(320, 243, 320, 250, c);
}

// With lower_only just the two lower diagonals are drawn, in the blend mode found on entry. The
// full frame switches blending off first and leaves it off.
void CubGameGuiBase_CL::DrawRpFrame(bool lower_only) const {
  const unsigned int c = System->Director.GameGui.ColorHudText;
  if (lower_only) {
    DrawLine(200, 305, 290, 260, c);
    DrawLine(440, 305, 350, 260, c);
    return;
  }
  BlendOff();
  DrawBox(230, 190, 410, 290, c, 0);
  DrawLine(200, 175, 290, 220, c);
  DrawLine(200, 305, 290, 260, c);
  DrawLine(440, 175, 350, 220, c);
  DrawLine(440, 305, 350, 260, c);
}

void CubGameGuiBase_CL::DrawAtmSeeker(std::int32_t lock_id, std::uint32_t lock_progress,
                                      bool keep_blend) const {
  const unsigned int c = System->Director.GameGui.ColorHudText;
  const unsigned int green = GetColor(50, 255, 50);
  const double z = System->Camera.GetZoomRaw();
  // The seeker ring grows with the zoom: radius 80 at 1.0 and 160 at 2.0. keep_blend affects the
  // outline alone, since the fill sets its own alpha and blending is off from there on.
  const auto r = static_cast<int>(z * 80);
  if (!keep_blend) BlendOff();
  DrawCircle(320, 240, r, green, 0);
  Alpha(50);
  DrawCircle(320, 240, r, green, 1);
  BlendOff();
  if (lock_id == 0) return;
  // Found again by id: a target removed this frame is never read.
  CubObjBase_CL* target = System->ObjectManager.FindById(lock_id);
  if (!target) return;
  const CubPose p = target->GetPose();
  DrawBox(p.screenX - 11, p.screenY - 11, p.screenX + 11, p.screenY + 11, c, 0);
  // A full lock adds a circle that is shifted at random on each draw, so it trembles round the
  // target. Below 100 the plain box is shown.
  if (lock_progress == 100) {
    CubCommonCalc_CL& calc = System->CommonCalc;
    const std::int32_t dx = calc.Random(3) - 2;
    const std::int32_t dy = calc.Random(3) - 2;
    DrawCircle(p.screenX + dx, p.screenY + dy, 8, c, 0);
  }
}

namespace {

// The radar-style double box round a unit's previous screen point.
void TrackBox(const CubPose& p) {
  // Near units get large boxes: half the height is 70 pixels at distance 0 and 10 from 56000 on.
  // At 28000 s is 40 and half the width 52. The unsigned cast turns a negative distance into a
  // huge one, which the limit brings to the smallest box.
  const std::uint32_t d = std::min<std::uint32_t>(static_cast<std::uint32_t>(p.distance), 56000);
  const auto s = static_cast<std::int32_t>((56000.0 - d) / 56000.0 * 60 + 10);
  const auto left = static_cast<std::int32_t>(p.screenX - 1.3 * s);
  const auto right = static_cast<std::int32_t>(p.screenX + 1.3 * s);
  const unsigned int yellow = GetColor(255, 255, 0);
  DrawBox(left - 1, p.screenY - s - 1, right + 1, p.screenY + s + 1, yellow, 0);
  DrawBox(left - 2, p.screenY - s - 2, right + 2, p.screenY + s + 2, yellow, 0);
}

// The guided missile if it is still in the world: the pointer is only
// trusted once it is found among the live objects.
// The object of that id while it is still in the main list; 0 is none.
CubObjBase_CL* LiveObject(CubSystemManager_CL& root, std::int32_t id) {
  if (id == 0) return nullptr;
  // The first object with the id settles the search: if it is already marked as removed the result
  // is null, and the rest of the list is not tried.
  for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next)
    if (n->object && n->object->ObjectId == id) return n->object->IsRemoved() ? nullptr : n->object;
  return nullptr;
}

}  // namespace

void CubGameGuiBase_CL::DrawRadarTrack(CubPlayer_CL& player, bool mode_text,
                                       const char* fixed_text) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  BlendOff();
  // Both are found again by id; a unit removed this frame is never read.
  CubObjBase_CL* track =
      player.RadarCandidateId ? System->ObjectManager.FindById(player.RadarCandidateId) : nullptr;
  CubObjBase_CL* designated =
      player.RadarLockId ? System->ObjectManager.FindById(player.RadarLockId) : nullptr;
  // The candidate's box blinks, three frames on and three off, while the designated unit's box
  // below is steady. Both are placed by PreviousPose, unlike the ATM seeker's box, which uses the
  // current pose.
  if (track && player.RadarCandidate && FrameCount % 6 < 3) TrackBox(track->PreviousPose);
  if (designated && player.RadarLockObject) {
    const std::int32_t x = designated->PreviousPose.screenX;
    // The arrow's tip bobs between 10 and 40 pixels above the unit's point. At 25 degrees a frame
    // one swing takes a little over 14 frames.
    const std::int32_t y0 =
        designated->PreviousPose.screenY -
        static_cast<std::int32_t>(std::sin(FrameCount * 25.0 * kDegree) * 15 + 25);
    const unsigned int yellow = GetColor(255, 255, 0);
    // The second pass is shifted by a pixel to make the strokes two pixels thick.
    for (int dx = 0; dx <= 1; ++dx) {
      DrawLine(x + dx, y0 - 70, x + dx, y0, yellow);
      DrawLine(x + dx - 8, y0 - 16, x + dx, y0, yellow);
      DrawLine(x + dx + 8, y0 - 16, x + dx, y0, yellow);
      DrawLine(x + dx - 8, y0 - 16 - dx, x + dx + 8, y0 - 16 - dx, yellow);
    }
    TrackBox(designated->PreviousPose);
  }
  // The text sits right of the radar circles and moves out with their radius of 50 times the zoom.
  // A fixed text replaces both mode names; otherwise TWS needs a designated unit that is still
  // found.
  if (!mode_text) return;
  const double z = System->Camera.GetZoomRaw();
  const char* text = fixed_text ? fixed_text
                     : designated && player.RadarLockObject ? "TWS"
                                                            : "RWS";
  DrawStringToHandle(330 + static_cast<std::int32_t>(50 * z), 228, text, gui.ColorHudText,
                     gui.Font12);
}

void CubGameGuiBase_CL::DrawMissileGuide() const {
  // Hidden for 3 frames in 14, so the picture blinks. Pictures 9, 10 and 11 stand for no missile,
  // one in flight and one homing; the homing flag is ignored unless MissileInFlight is 1. Draw
  // this before DrawRadarDots, which may clear both flags.
  if (FrameCount % 14 > 10) return;
  const CubGameGui_CL& gui = System->Director.GameGui;
  const int frame = gui.MissileInFlight != 1 ? 0 : gui.MissileHoming == 1 ? 2 : 1;
  DrawGraph(288, 320, gui.Pictures[9 + frame], 1);
}

void CubGameGuiBase_CL::DrawRadarRing(CubPlayer_CL& player, std::int32_t span, bool capped) {
  DrawRadarCircles();
  DrawRadarDots(player, span, capped);
}

void CubGameGuiBase_CL::DrawRadarCircles() const {
  const unsigned int c = System->Director.GameGui.ColorHudText;
  const double z = System->Camera.GetZoomRaw();
  DrawCircle(320, 240, static_cast<int>(50 * z), c, 0);
  DrawCircle(320, 240, static_cast<int>(50 * z + 5), c, 0);
}

void CubGameGuiBase_CL::DrawRadarDots(CubPlayer_CL& player, std::int32_t span, bool capped) {
  CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int c = gui.ColorHudText;
  const double z = System->Camera.GetZoomRaw();
  // This radius runs between the two circles of DrawRadarCircles, at 50 and 55 pixels for zoom
  // 1.0, so the dots travel in the band between them.
  const double r = 50 * z + 3;
  CubObjBase_CL* target =
      player.RadarLockId ? System->ObjectManager.FindById(player.RadarLockId) : nullptr;
  // The id alone is not enough: without RadarLockObject the unit does not count as a target, even
  // if it is still found.
  if (!player.RadarLockObject) target = nullptr;
  CubObjBase_CL* missile = LiveObject(*System, gui.GuidedMissile);
  if (target) {
    const std::int32_t d = CubObjBase_CL::Distance3D(player.GetPose(), target->GetPose());
    double reach = d + 10000.0;
    if (capped) reach = std::min(reach, static_cast<double>(span));
    // The target's place on the ring in degrees, clockwise from the top, where span stands for
    // 300. With span 170000 and distance 75000, reach is 85000 and t is 150. The added 10000 keeps
    // a very near target off the top. Capping holds t at 300 for targets beyond the span.
    const auto t = static_cast<std::int32_t>(reach / span * 300);
    DrawCircle(320 + static_cast<int>(r * std::sin(t * kDegree)),
               240 - static_cast<int>(r * std::cos(t * kDegree)), 2, c, 1);
    if (missile) {
      const std::int32_t e =
          std::min(CubObjBase_CL::Distance3D(missile->GetPose(), target->GetPose()), kNoTrack);
      // The missile's dot starts near the top and moves towards the target's dot as the gap
      // closes: e = kNoTrack gives 0, and e = 0 gives t. When the gap has grown since the last
      // call the angle is negated, which puts the dot on the other side.
      double v = (kNoTrack - e) / static_cast<double>(kNoTrack) * t;
      if (MissileTrackDistance < e) v = -v;  // moving away
      MissileTrackDistance = e;
      const auto a = static_cast<std::int32_t>(v);
      DrawCircle(320 + static_cast<int>(r * std::sin(a * kDegree)),
                 240 - static_cast<int>(r * std::cos(a * kDegree)), 2, GetColor(255, 0, 0), 1);
    }
  }
  // Forgetting the last gap matters for the next missile. Because e is limited to kNoTrack, its
  // first frame cannot be taken for one moving away.
  if (!target || !missile) MissileTrackDistance = kNoTrack;
  // Clearing the flags after use means a missile must publish itself again to be shown in the next
  // frame. While NextMessageMark is set they are kept. This must stay behind the readers above and
  // behind DrawMissileGuide.
  if (gui.NextMessageMark == 0) {
    gui.MissileInFlight = 0;
    gui.MissileHoming = 0;
    gui.GuidedMissile = 0;
  }
}

void CubGameGuiBase_CL::DrawCannonArc(CubPlayer_CL& player) const {
  CubGameGui_CL& gui = System->Director.GameGui;
  // Reset before the early return, so no old impact range survives a weapon change, a zoom back to
  // 1.0 or an arc that meets no ground.
  gui.GunImpactRange = CubGameGui_CL::kNoImpact;
  if (player.Weapon != CubPlayer_CL::kWeaponGun || !(System->Camera.GetZoomRaw() > 1.0)) return;
  const unsigned int c = gui.ColorHudText;
  const CubGround_CL* ground = System->ObjectManager.GetGround();
  const CubPose at = player.GetPose();
  constexpr int kFirst = 20, kPoints = 36;
  bool hit = false;
  // Joins model points 20 to 55 with 35 segments. The points are offsets from the player's
  // position, so it is added before the ground is asked for its height.
  for (int i = kFirst + 1; i < kFirst + kPoints; ++i) {
    const CubModelPoint& a = player.ModelPoints[i - 1];
    const CubModelPoint& b = player.ModelPoints[i];
    DrawLine(a.screenX, a.screenY, b.screenX, b.screenY, c);
    if (hit || !ground) continue;
    const std::int32_t wx = at.x + b.x, wy = at.y + b.y, wz = at.z + b.z;
    // With y growing downwards, a point is under the ground once wy exceeds the height there. The
    // first such point is the impact; hit then skips further tests, and the rest of the arc is
    // still drawn, faintly at alpha 30.
    if (wy <= ground->HeightAt(wx, wy, wz)) continue;
    hit = true;
    DrawCircle(b.screenX, b.screenY, 2, c, 1);
    Alpha(190);
    DrawBox(b.screenX + 5, b.screenY + 5, b.screenX + 32, b.screenY + 18, GetColor(255, 0, 0), 1);
    // The label is in metres at 143.75 units each: a distance of 14375 shows 100m.
    DrawFormatStringToHandle(b.screenX + 7, b.screenY + 5, c, gui.Font12, "%03dm",
                             static_cast<std::int32_t>(b.distance / 100 / 1.4375));
    gui.GunImpactRange = b.distance;
    Alpha(30);
  }
  BlendOff();
}

void CubGameGuiBase_CL::DrawZoom(std::int32_t weapon) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  const double z = System->Camera.GetZoomRaw();
  // Radius of the zoom circle, 20 pixels at 1.0 and 80 at 2.0. Weapons 4 and 5 have rings of their
  // own, so the circle is left out for them. For weapon 5 zr follows the outer radar circle, which
  // keeps the zoom text to its left.
  double zr = (z - 1) * 60 + 20;
  if (weapon == 5)
    zr = 50 * z + 5;
  else if (weapon != 4)
    DrawCircle(320, 240, static_cast<int>(zr), gui.ColorHudText, 0);
  DrawFormatStringToHandle(static_cast<int>(280 - zr), 228, gui.ColorHudText, gui.Font12,
                           "×%0.2f", z);
}

void CubGameGuiBase_CL::DrawSteerPoint(CubPlayer_CL& player) const {
  const CubWaypoint* wp = player.SteerPoint;
  if (!wp || wp->kind == 99) return;
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int c = gui.ColorHudText;
  const std::int32_t sx = wp->screenX, sy = wp->screenY;
  // The diamond needs a point in front of the eye and away from the side edges. The direction
  // circle and the distance text below are drawn even when it is off the screen.
  if (wp->depth > 0 && sx > 50 && sx < 590) {
    DrawLine(sx, sy - 8, sx + 8, sy, c);
    DrawLine(sx + 8, sy, sx, sy + 8, c);
    DrawLine(sx, sy + 8, sx - 8, sy, c);
    DrawLine(sx - 8, sy, sx, sy - 8, c);
  }
  const CubPose from = player.GetPose();
  CubPose to;
  to.x = wp->x;
  to.y = wp->y;
  to.z = wp->z;
  CubAngles bearing;
  CubCommonCalc_CL::DirectionTo(from, to, &bearing);
  const std::int32_t heading = player.GetAimAngles().heading + player.TurretYaw;
  // How far the view, with the turret's turn included, is off the bearing to the point. The half
  // turn added and removed brings it into the range from -18000 to 17999.
  const std::int32_t diff = CubCommonCalc_CL::NormalizeAngle(heading - bearing.heading + 18000) - 18000;
  CubPose offset;
  offset.z = wp->distance;
  CubAngles turn{0, diff, 0};
  CubCommonCalc_CL::RotateVector(&offset, &turn);
  // The circle is a small plan view: sideways offset to x and distance to y, both limited to 80000
  // units. Straight ahead at 40000 it lies at (320, 240); from 80000 on it stays at y = 140. The
  // tick below shows diff itself.
  const std::int32_t lx = std::clamp(offset.x, -80000, 80000);
  const std::int32_t dd = std::min(wp->distance, 80000);
  const auto cx = static_cast<int>(320 + lx / 80000.0 * 150);
  const auto cy = static_cast<int>(340 - dd / 80000.0 * 200);
  DrawCircle(cx, cy, 5, c, 0);
  const double a = diff / 100.0 * kDegree;
  DrawLine(static_cast<int>(cx + 6 * std::sin(a)), static_cast<int>(cy + 6 * std::cos(a)),
           static_cast<int>(cx + 15 * std::sin(a)), static_cast<int>(cy + 15 * std::cos(a)), c);
  CubCommonCalc_CL::DrawOutlinedText(10, 185, 255, c, 150, gui.ColorBlack, gui.Font12,
                                     "WP%02d / %04dm", wp->sequence,
                                     static_cast<int>(wp->distance / 100 / 1.4375));
}

void CubGameGuiBase_CL::DrawClock(CubPlayer_CL& player, std::int32_t x, std::int32_t time_y,
                                  std::int32_t eta_y, unsigned int colour, bool outlined) const {
  // Without a steer point there is no due time, and the mission time is left out as well. The
  // colour argument counts only when outlined is false.
  const CubWaypoint* wp = player.SteerPoint;
  if (!wp) return;
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int c = outlined ? gui.ColorHudText : colour;
  const std::int32_t now = System->FrameCounter;
  // The clock starts at frame 31 and counts 15 frames a second: frame 931 gives 60, printed
  // 00:01:00. The hour is fixed text, so minutes run on past 59.
  const std::int32_t t = ClockSeconds(now);
  const auto due = static_cast<std::int32_t>(wp->timeout);
  const std::int32_t d = ClockSeconds(due);
  const std::int32_t late = now - due;
  char time_line[48], eta_line[64];
  std::snprintf(time_line, sizeof time_line, "TIME 00:%02d:%02d", t / 60, t % 60);
  // Late time is rounded up and early time down. On the due frame itself the line already shows
  // +001sec; 30 frames early shows -002sec, and 10 frames early -000sec.
  if (late >= 0)
    std::snprintf(eta_line, sizeof eta_line, "ETA  00:%02d:%02d/+%03dsec", d / 60, d % 60,
                  late / 15 + 1);
  else
    std::snprintf(eta_line, sizeof eta_line, "ETA  00:%02d:%02d/-%03dsec", d / 60, d % 60,
                  -(late / 15));
  if (outlined) {
    CubCommonCalc_CL::DrawOutlinedText(x, time_y, 255, c, 150, gui.ColorBlack, gui.Font12, "%s",
                                       time_line);
    CubCommonCalc_CL::DrawOutlinedText(x, eta_y, 255, c, 150, gui.ColorBlack, gui.Font12, "%s",
                                       eta_line);
  } else {
    DrawStringToHandle(x, time_y, time_line, c, gui.Font12);
    DrawStringToHandle(x, eta_y, eta_line, c, gui.Font12);
  }
}

void CubGameGuiBase_CL::DrawGearAndSpeed(CubPlayer_CL& player) const {
  // Forward and sideways speed are combined into one length, so a slanting move shows its true
  // speed.
  const auto v = static_cast<std::int64_t>(
      std::hypot(static_cast<double>(player.ForwardSpeed), static_cast<double>(player.SlideSpeed)));
  DrawGearAndSpeed(player, SpeedKmh(v));
}

// At 15 frames a second an hour has 54000 frames, and a kilometre is 143750 units. A speed of 100
// units a frame gives 37.56, cut to 37.
std::int32_t CubGameGuiBase_CL::SpeedKmh(std::int64_t per_frame) {
  return static_cast<std::int32_t>(per_frame * 54000 / 1437.5 / 100);
}

void CubGameGuiBase_CL::DrawGearAndSpeed(CubPlayer_CL& player, std::int32_t kmh) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int c = gui.ColorHudText;
  const std::uint8_t style = System->MoveStyle;
  // The gear line appears for movement styles 1 and 5. Gear values above 4 are shown as D2, which
  // keeps the index inside the table.
  if (style == 1 || style == 5) {
    static const char* const kGears[5] = {"R2", "R", "N", "D", "D2"};
    CubCommonCalc_CL::DrawOutlinedText(10, 135, 255, c, 150, gui.ColorBlack, gui.Font12,
                                       "Gear:%s", kGears[std::min<int>(player.Gear, 4)]);
  }
  CubCommonCalc_CL::DrawOutlinedText(10, 150, 255, c, 150, gui.ColorBlack, gui.Font12,
                                     "Speed:%dkm/h", kmh);
}

void CubGameGuiBase_CL::DrawPitchLadder(const CubAngles& view) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int c = gui.ColorHudText;
  const int font = gui.Font12;
  BlendOff();
  const std::int32_t d = CubCommonCalc_CL::NormalizeAngle(-view.pitch + 18000) - 18000;
  // The zero line moves 10 pixels per degree and lies 10 below the centre at pitch 0. Pitch 500
  // gives d = -500 and yh = 200. The rungs are placed relative to yh, so the whole ladder moves
  // together.
  const std::int32_t yh = 240 + static_cast<std::int32_t>((d / 100.0 + 1) * 10);
  if (yh >= 50 && yh <= 430) {
    DrawLine(220, yh, 280, yh, c);
    DrawLine(420, yh, 350, yh, c);
    DrawStringToHandle(206, yh - 4, "0", c, font);
    DrawStringToHandle(434, yh - 4, "0", c, font);
  }
  for (int k = 1; k <= 9; ++k) {
    const std::int32_t y = yh - 90 * k;
    // Rungs outside 70 to 410 are skipped, not ended on, because with the zero line far off the
    // screen the first rungs can be hidden and later ones visible.
    if (y < 70 || y > 410) continue;
    DrawLine(220, y, 280, y, c);
    DrawLine(420, y, 360, y, c);
    DrawLine(220, y, 220, y + 10, c);
    DrawLine(420, y, 420, y + 10, c);
    DrawFormatStringToHandle(200, y - 4, c, font, "%d", 10 * k);
    DrawFormatStringToHandle(434, y - 4, c, font, "%d", 10 * k);
  }
  static constexpr int kDashes[6][2] = {{220, 233}, {243, 256}, {266, 280},
                                        {360, 374}, {384, 397}, {407, 420}};
  for (int k = 1; k <= 7; ++k) {
    const std::int32_t y = yh + 90 * k;
    if (y < 70 || y > 410) continue;
    // Rungs below the zero line are dashed and those above solid. The end strokes point towards
    // the zero line in both cases, so the way to level can be read from a single rung.
    for (const auto& dash : kDashes) DrawLine(dash[0], y, dash[1], y, c);
    DrawLine(220, y, 220, y - 10, c);
    DrawLine(420, y, 420, y - 10, c);
    DrawFormatStringToHandle(196, y - 4, c, font, "%d", -10 * k);
    DrawFormatStringToHandle(434, y - 4, c, font, "%d", -10 * k);
  }
}

void CubGameGuiBase_CL::DrawWeaponTag(std::int32_t x0) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int black = gui.ColorBlack;
  const unsigned int c = gui.ColorHudText;
  Alpha(100);
  // The plate has a cut upper right corner, so it is filled from two boxes and a triangle that do
  // not overlap; overlapping would darken the translucent fill. DrawWeaponPanel writes the name
  // and count inside it.
  DrawBox(x0 - 5, 249, x0 + 34, 277, black, 1);
  DrawBox(x0 + 34, 262, x0 + 40, 277, black, 1);
  DrawTriangle(x0 + 34, 249, x0 + 40, 262, x0 + 34, 262, black, 1);
  Alpha(130);
  DrawLine(x0 - 5, 247, x0 + 33, 247, c);
  DrawLine(x0 - 5, 249, x0 + 34, 249, c);
  DrawLine(x0 - 5, 247, x0 - 5, 279, c);
  DrawLine(x0 + 40, 262, x0 + 40, 279, c);
  DrawLine(x0 + 33, 247, x0 + 40, 262, c);
  DrawLine(x0 - 5, 277, x0 + 40, 277, c);
  DrawLine(x0 - 5, 279, x0 + 40, 279, c);
}

void CubGameGuiBase_CL::DrawMgBar(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2, std::uint32_t charge, std::int32_t span,
                                  bool list_row) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  // A list row is filled in the current mode, so the caller must have switched blending off. The
  // bar on the tag gets a translucent ground and then turns blending off itself.
  if (list_row) {
    DrawBox(x1, y1, x2, y2, gui.ColorBlack, 1);
  } else {
    Alpha(100);
    DrawBox(x1, y1, x2, y2, gui.ColorBlack, 1);
    BlendOff();
  }
  // At 40 or less the whole bar flashes red on alternate frames of the system's counter. Above
  // that the width is measured from 40: with span 220, charge 150 gives 110 / 220 * 35 = 17
  // pixels. The full 35 are reached at 40 + span, so the box passed in should be 35 wide.
  if (charge <= 40) {
    if (System->FrameCounter % 2 == 0) DrawBox(x1, y1, x2, y2, GetColor(255, 0, 0), 1);
  } else {
    const auto w = static_cast<std::int32_t>((charge - 40) / static_cast<double>(span) * 35);
    DrawBox(x1, y1, x1 + w, y2, GetColor(50, 100, 255), 1);
  }
  DrawBox(x1, y1, x2, y2, gui.ColorHudText, 0);
}

void CubGameGuiBase_CL::DrawFlares(std::int32_t flares) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  DrawStringToHandle(600, 460, "Flare", gui.ColorHudText, gui.Font12);
  // One stroke for each flare, two pixels apart and running left; zero draws just the word.
  for (std::int32_t k = 0; k < flares; ++k)
    DrawLine(590 - 2 * k, 461, 590 - 2 * k, 471, gui.ColorHudText);
}

void CubGameGuiBase_CL::DrawJumpGauge(std::uint32_t charges, std::uint32_t recharge) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int c = gui.ColorHudText;
  // A recharge of 450 fills the 210 pixels, and 225 fills 105. The strip beside it shows stored
  // charges at 70 pixels each, up to 3, so the marks every 70 pixels serve both: one charge
  // matches 150 of recharge.
  const auto r = static_cast<std::int32_t>(recharge / 450.0 * 210);
  DrawBox(628, 330 - r, 635, 330, GetColor(250, 250, 100), 1);
  DrawBox(628, 120, 635, 331, c, 0);
  DrawStringToHandle(610, 340, "Jump", c, gui.Font12);
  if (charges != 0)
    DrawBox(620, 330 - 70 * static_cast<std::int32_t>(std::min<std::uint32_t>(charges, 3)), 625,
            330, GetColor(200, 200, 200), 1);
  for (int y = 120; y <= 330; y += 70) DrawLine(618, y, 628, y, c, 0);
}

// Draws the frame, the damage level and, with a steer point, the clock. Returns the y where the
// caller's next row belongs: 71 without the clock, 125 below it. The three limits are percentages
// and must fall from green to orange, as the first one met decides.
std::int32_t CubGameGuiBase_CL::DrawStatusFrame(CubPlayer_CL& player, unsigned int colour,
                                                std::int32_t bottom, std::int32_t green,
                                                std::int32_t yellow, std::int32_t orange) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  const unsigned int c = gui.ColorHudText;
  BlendOff();
  // While a picture flash is running the panel is tinted red. Two small boxes at the top leave the
  // title's gap untinted.
  if (gui.FlashFrames != 0) {
    const unsigned int red = GetColor(255, 0, 0);
    Alpha(150);
    DrawBox(490, 20, 515, 28, red, 1);
    DrawBox(605, 20, 630, 28, red, 1);
    DrawBox(490, 28, 630, bottom, red, 1);
    BlendOff();
  }
  DrawLine(490, 20, 490, bottom, c);
  DrawLine(630, 20, 630, bottom, c);
  DrawLine(490, bottom, 630, bottom, c);
  DrawLine(490, 20, 515, 20, c);
  DrawLine(605, 20, 630, 20, c);
  DrawStringToHandle(521, 14, "YOUR STATUSES", c, gui.Font12);
  // 64 bits: the judges set hit points up to 2,147,483,647.
  const std::int64_t most = std::max<std::int64_t>(player.MaxHitPoints, 1);
  // The percentage is cut, not rounded: 299 of 400 points gives 74, which fails a limit of 75. The
  // lower bound of 1 on most prevents a division by zero.
  const std::int64_t p = static_cast<std::int64_t>(player.GetHitPoints()) * 100 / most;
  const char* level = p >= green    ? "DAMAGE : GREEN"
                      : p >= yellow ? "DAMAGE : YELLOW"
                      : p >= orange ? "DAMAGE : ORANGE"
                                    : "DAMAGE : RED";
  DrawStringToHandle(498, 35, level, c, gui.Font12);
  DrawLine(508, 59, 612, 59, c);
  if (!player.SteerPoint) return 71;
  DrawClock(player, 498, 71, 89, colour, false);
  DrawLine(508, 113, 612, 113, c);
  return 125;
}

void CubGameGuiBase_CL::DrawHeadingAltitudeHorizon(const CubAngles& view,
                                                   const CubPose& pose) const {
  DrawHeading(view);
  DrawAltitude(pose);
  DrawHorizonLines();
}

// Reticle is set for weapons 2 to 5 only. For others it keeps its old value, so the caller has to
// reset it beforehand. Weapon 5 needs the guide before the ring, since the ring's last step may
// clear the flags the guide reads.
void CubGameGuiBase_CL::DrawSightAndReticle(CubPlayer_CL& player, const SightLook& look) {
  DrawSightRing(look.blackCircles);
  DrawTorsoTick(player.TurretYaw);
  switch (player.Weapon) {
    case 2: DrawMgCross(look.mgKeepBlend); Reticle = "mg"; break;
    case 3: DrawRpFrame(look.rpLowerOnly); Reticle = "rp"; break;
    case 4:
      DrawAtmSeeker(player.SeekerTargetId, player.SeekerLock, look.atmKeepBlend);
      Reticle = "atm";
      break;
    case 5:
      DrawRadarTrack(player, true, look.radarFixedText);
      DrawMissileGuide();
      DrawRadarRing(player, look.radarSpan);
      Reticle = "radar";
      break;
    default: break;
  }
}

void CubGameGuiBase_CL::DrawNavigation(CubPlayer_CL& player, const CubAngles& view) const {
  DrawZoom(player.Weapon);
  DrawSteerPoint(player);
  DrawClock(player, 10, 200, 215, 0);
  DrawGearAndSpeed(player);
  // The ladder switches blending off and leaves it off, so what follows this group starts opaque.
  DrawPitchLadder(view);
}

void CubGameGuiBase_CL::DrawWeaponPanel(CubPlayer_CL& player,
                                        const WeaponPanelLook& look) const {
  const CubGameGui_CL& gui = System->Director.GameGui;
  const std::int32_t weapon = player.Weapon;
  // Weapons from first to 5 index tagX and names directly, so both tables need entries up to 5.
  // For any other weapon the tag stays empty, and a negative unlistedTagX drops it.
  const bool listed = weapon >= look.first && weapon <= 5;
  const std::int32_t x0 = listed ? look.tagX[weapon] : look.unlistedTagX;
  if (x0 >= 0) DrawWeaponTag(x0);
  Alpha(130);
  DrawBox(510, 360, 620, look.boxBottom, gui.ColorBlack, 1);
  BlendOff();
  const unsigned int c = gui.ColorHudText;
  const int font = gui.Font12;
  std::int32_t y = 370;
  // The gun row moves the others down by 15 pixels. The rows match the marker formula below for
  // first = 1 or 2: weapon 3 is at 400 with the gun row and at 385 without it.
  if (look.first <= 1) {
    DrawFormatStringToHandle(540, y, c, font, "GUN : %d", player.GunRounds);
    y += 15;
  }
  DrawStringToHandle(540, y, "MG  :", c, font);
  DrawMgBar(575, y + 2, 610, y + 10, player.MgHeat, look.mgSpan, true);
  DrawFormatStringToHandle(540, y + 15, c, font, "RP  : %d", player.Rockets);
  DrawFormatStringToHandle(540, y + 30, c, font, "ATM : %d", player.Missiles);
  DrawStringToHandle(540, y + 45, look.lastRow, c, font);
  if (!listed) return;
  DrawStringToHandle(520, 370 + 15 * (weapon - look.first), ">>", c, font);
  DrawStringToHandle(x0, 252, look.names[weapon], c, font);
  switch (weapon) {
    case 1: DrawFormatStringToHandle(x0, 263, c, font, "%5d", player.GunRounds); break;
    case 2: DrawMgBar(x0, 266, x0 + 35, 272, player.MgHeat, look.mgSpan, false); break;
    case 3: DrawFormatStringToHandle(x0, 263, c, font, "%5d", player.Rockets); break;
    case 4: DrawFormatStringToHandle(x0, 263, c, font, "%5d", player.Missiles); break;
    // Weapon 5 has no count to show, so dashes take its place.
    default: DrawStringToHandle(x0, 263, "  ---", c, font); break;
  }
}
