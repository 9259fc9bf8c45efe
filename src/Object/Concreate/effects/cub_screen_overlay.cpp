/*
 * Holds a layer in front of the moving camera and works out its opacity. Update places it anew
 * each frame, and VeilAlpha turns the stored level into an alpha.
 */
#include "Object/Concreate/effects/cub_screen_overlay.h"

#include <algorithm>

#include "Control/cub_common_calc.h"
#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubScreenOverlay::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                     const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  DepthOffset = pose.z;
  Level = angles.roll < 256 ? angles.roll : 0;
  DrawDistance = 200000;
  FadeBand = 0;
}

void CubScreenOverlay::Update() {
  FollowCamera();
  CubObjBillbord_CL::Update();
}

void CubScreenOverlay::FollowCamera() {
  CubPose camera;
  CubAngles view;
  System->Camera.GetPose(&camera, &view);
  CubPose ahead;
  ahead.z = DepthOffset;
  // Turns the depth from the camera's own frame into world axes before it is added to the eye
  // position.
  CubCommonCalc_CL::RotateVector(&ahead, &view);
  CubPose at;
  at.x = camera.x + ahead.x;
  at.y = camera.y + ahead.y;
  at.z = camera.z + ahead.z;
  SetPosition(at);
}

std::int32_t CubScreenOverlay::VeilAlpha(double full) const {
  std::int32_t a = Level;
  // Integer division: level 255 becomes 2, and levels below 100 become 0.
  if (System->ObjectManager.IsFlirOn()) a /= 100;
  const std::uint8_t light = IlluminationLevel(*System);
  if (light != 0) {
    // With full at 255, light 15 caps the alpha at 127 and light 30 at 0.
    const auto b = static_cast<std::int32_t>(255.0 - std::min<int>(light, 30) / 30.0 * full);
    a = std::min(a, b);
  }
  return a;
}
