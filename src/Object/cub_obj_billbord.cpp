/*
 * Shows an object as one scaled, turned image at its projected origin, with no model points of its
 * own. Update restores visibility, redoes a stale transform and projects the origin; the sprite
 * calls then read depth, distance and screen position from Pose, so they belong after it. Both
 * sprite forms end in DrawImage, which drops images outside the window.
 */
#include "Object/cub_obj_billbord.h"

#include <cmath>
#include <cstdint>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

template <class Record>
bool InSpriteWindow(const Record& r, std::int32_t draw_distance) {
  // The bounds reach 256 beyond a 640 by 480 area on each side, so an image centred just off
  // screen still shows its edge. As unsigned, a negative distance turns huge and fails.
  return r.depth >= 50 && r.depth <= draw_distance && r.screenX >= -256 && r.screenX <= 896 &&
         r.screenY >= -256 && r.screenY <= 736 &&
         static_cast<std::uint32_t>(r.distance) <= static_cast<std::uint32_t>(draw_distance);
}

}  // namespace

void CubObjBillbord_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                      const int* image_table) {
  ImageTable = image_table;
  CubObjBase_CL::Init(system, pose, angles);
  // Set after the base Init, so these values stand whatever it assigns.
  RollFlag = 1;
  DrawDistance = 50000;
}

void CubObjBillbord_CL::BuildModel(std::uint8_t /*far_flag*/) {
  // Without points GetBoundingBox returns its default box.
  ModelPoints = nullptr;
  ModelPointCount = 0;
  for (std::int32_t& v : DerivedInts) v = 0;
}

void CubObjBillbord_CL::Update() {
  // Compared before Age goes up; when it equals HideFrame, Visible keeps the value it already has.
  if (Age != static_cast<std::uint32_t>(HideFrame)) Visible = KeptVisibility;
  ++Age;
  if (ModelDirty) {
    TransformModel(0);
    ModelDirty = 0;
  }
  ProjectOrigin();
}

bool CubObjBillbord_CL::IsPointVisible(const CubPose& point) {
  return InSpriteWindow(point, DrawDistance);
}

bool CubObjBillbord_CL::IsPointVisible(const CubModelPoint& point) {
  return InSpriteWindow(point, DrawDistance);
}

void CubObjBillbord_CL::DrawSprite(int graph, std::int32_t angle, double scale,
                                   std::uint8_t anchor) {
  DrawImage(graph, angle, scale, anchor, true, RollFlag);
}

void CubObjBillbord_CL::DrawSpriteNoFade(int graph, std::int32_t angle, double scale,
                                         std::uint8_t anchor) {
  DrawImage(graph, angle, scale, anchor, false, 1);
}

void CubObjBillbord_CL::DrawImage(int graph, std::int32_t angle, double scale, std::uint8_t anchor,
                                  bool fade, std::int8_t roll_flag) {
  // Scaled by depth, never nearer than 100, so close effects do not blow up.
  const std::int32_t r = Pose.depth < 100 ? 100 : Pose.depth;
  if (!IsPointVisible(Pose)) return;

  CubPose eye;
  CubAngles view;
  System->Camera.GetPose(&eye, &view);
  const double zoom = System->Camera.GetZoom();
  const std::int32_t pitch_degrees = view.pitch / 100;
  // With pitch at 90 to 269 whole degrees the camera is upside down, so the image gets an extra
  // half turn.
  const std::int32_t flip = pitch_degrees >= 90 && pitch_degrees <= 269 ? 180 : 0;

  std::int32_t dx = 0, dy = 0;
  // DrawRotaGraph centres the image on its point. Anchor 1 moves it by half its height: at 0
  // degrees with half 40, dy is -40 and the image stands on the point.
  if (anchor == 1) {
    int w = 0, h = 0;
    GetGraphSize(graph, &w, &h);
    const float half = static_cast<float>(static_cast<std::int32_t>(
        zoom * CubCommonCalc_CL::ScreenScale(scale, Pose.distance) * h * 0.5));
    const float degrees = static_cast<float>(view.roll) / 100.0f +
                          static_cast<float>(angle) / 100.0f + static_cast<float>(flip);
    const float u = degrees * kCubRadian;
    dx = static_cast<std::int32_t>(std::sin(u) * -half);
    dy = static_cast<std::int32_t>(std::cos(u) * -half);
  }

  if (fade && static_cast<std::uint32_t>(DrawDistance - FadeBand) <
                  static_cast<std::uint32_t>(Pose.distance)) {
    const std::uint32_t band = static_cast<std::uint32_t>(FadeBand);
    // With DrawDistance 50000, FadeBand 10000 and distance 45000, v is 5000 and alpha 100.
    std::uint32_t v = static_cast<std::uint32_t>(Pose.distance) -
                      static_cast<std::uint32_t>(DrawDistance - FadeBand);
    if (band < v) v = band;
    // An empty band ends the image at once.
    int alpha = band == 0 ? 0
                          : static_cast<int>(static_cast<double>(band - v) /
                                             static_cast<double>(band) * 200.0);
    if (alpha > 255) alpha = 255;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  }

  const double size = zoom * CubCommonCalc_CL::ScreenScale(scale, r);
  if (System->Director.WireFrame != 0) {
    DrawCircle(Pose.screenX + dx, Pose.screenY + dy, static_cast<int>(size * 32), CircleColour,
               CircleFill);
  } else {
    // Subtracting a division by -100 adds the roll: angle 9000, roll 1000 and roll_flag 1 give 90
    // + 10 = 100 degrees.
    const std::int32_t turn = angle / 100 - roll_flag * view.roll / -100 + flip;
    DrawRotaGraph(Pose.screenX + dx, Pose.screenY + dy, size,
                  static_cast<double>(static_cast<float>(turn) * kCubRadian), graph, 1, 0);
  }
  // The blend mode outlasts this call, so a fade left on would affect later drawing.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
