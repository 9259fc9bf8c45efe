/*
 * Shows one short-lived puff that Update carries along by a turned step while Draw enlarges and
 * thins it.
 */
#include "Object/Concreate/effects/cub_missile_smoke.h"

#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubMissileSmoke_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                       CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  Angles.roll = System->CommonCalc.Random(360) * 100;
  // InitBillboard overwrites both values, so a creator that wants another size or growth has to
  // set them afterwards.
  ScaleStep = 0.0;
  Scale = 1.0;
  SetSpriteReach(this, 400000, 20000);
}

void CubMissileSmoke_CL::Update() {
  if (Age > 14) Remove();
  MoveTurned(this, 0, 0, 300);
  Scale += ScaleStep;
  CubObjBillbord_CL::Update();
}

void CubMissileSmoke_CL::Draw() {
  const double age = Age;
  // Gives 120 at age 0 and 26 at age 14, used as the strength in both blend modes.
  const int param = static_cast<int>((15.0 - age) * 100.0 / 15.0) + 20;
  if (FlirOn(System)) {
    // Night vision shows the trail as a dark streak.
    SetDrawBright(0, 50, 0);
    SetDrawBlendMode(DX_BLENDMODE_SUB, param);
  } else {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, param);
  }
  DrawSprite(ImageOf(ImageTable, 0), Angles.roll - 2 * CameraRoll(System),
             Scale + age / 15.0 * 2.0, 0);
  EndBlend();
}
