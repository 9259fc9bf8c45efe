/*
 * Plays a slowly thinning, spreading billboard whose random roll, picked at set-up, stays part of
 * the drawing angle until Update removes it.
 */
#include "Object/Concreate/effects/cub_expload_smoke_big.h"

#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubExploadSmokeBig_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                          CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  // Set after the base call, which is handed the caller's angles.
  Angles.roll = System->CommonCalc.Random(36000);
  SetSpriteReach(this, 1120000, 0);
}

void CubExploadSmokeBig_CL::Update() {
  if (Age >= 39) Remove();
  CubObjBillbord_CL::Update();
}

void CubExploadSmokeBig_CL::Draw() {
  const double age = Age;
  // At age 39 the alpha is down to 70, the size up to 25 and the image at 19.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(150.0 - age * 80.0 / 39.0));
  DrawSprite(ImageOf(ImageTable, static_cast<std::int32_t>(age / 39.0 * 19.0)),
             -2 * (CameraRoll(System) + Angles.roll), age / 39.0 * 10.0 + 15.0, 0);
  EndBlend();
}
