/*
 * Shows one smoke puff from a random roll: Update shifts it by a small turned step each frame, and
 * Draw widens it while it thins.
 */
#include "Object/Concreate/effects/cub_flare_smoke.h"

#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubFlareSmoke_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                     const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  Angles.roll = System->CommonCalc.Random(360) * 100;
  SetSpriteReach(this, 400000, 20000);
}

void CubFlareSmoke_CL::Update() {
  if (Age > 44) Remove();
  MoveTurned(this, 0, 0, 15);
  CubObjBillbord_CL::Update();
}

void CubFlareSmoke_CL::Draw() {
  const double age = Age;
  // Alpha is 160 at age 0 and 13 at age 44, while the sprite size grows from 5 to nearly 13.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>((45.0 - age) * 150.0 / 45.0) + 10);
  DrawSprite(ImageOf(ImageTable, 0), Angles.roll - 2 * CameraRoll(System),
             age / 45.0 * 8.0 + 5.0, 0);
  EndBlend();
}
