/*
 * Shows a puff of dust that spins on the spot, grows and thins out. Its age alone picks the frame,
 * size and opacity.
 */
#include "Object/Concreate/effects/cub_dirty_smoke.h"

#include <algorithm>

#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubDirtySmoke_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                     const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  Angles.roll = System->CommonCalc.Random(36000);
  Spin = System->CommonCalc.Random(600) - 300;
  std::int32_t ground = 0;
  if (GroundHeight(System, Pose, &ground)) Pose.y = ground - 1;
  SetSpriteReach(this, 50000, 6000);
}

void CubDirtySmoke_CL::Update() {
  if (Age > 14) Remove();
  AddAngles(CubAngles{0, 0, Spin});
  CubObjBillbord_CL::Update();
}

void CubDirtySmoke_CL::Draw() {
  const double age = Age;
  // Opacity falls from 90 at age 0 to 10 at age 15.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>((15.0 - age) * 80.0 / 15.0 + 10.0));
  // Age 5 shows frame 2; at age 15 the sum would give 6, so it is held at the last frame, 5.
  const std::int32_t image = std::min(static_cast<std::int32_t>(age * 6.0 / 15.0), 5);
  DrawSprite(ImageOf(ImageTable, image), -2 * CameraRoll(System) - Angles.roll,
             age / 15.0 * 8.0 + 5.0, 0);
  EndBlend();
}
