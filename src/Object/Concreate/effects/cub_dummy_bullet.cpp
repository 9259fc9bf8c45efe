/*
 * Flies a glowing sprite straight ahead until its age runs out, with no test for ground or
 * targets.
 */
#include "Object/Concreate/effects/cub_dummy_bullet.h"

#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubDummyBullet_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                      const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  SetSpriteReach(this, 560000, 6000);
}

void CubDummyBullet_CL::Update() {
  if (Age > 74) Remove();
  // At 1800 units a step, 75 updates cover 135000.
  MoveTurned(this, 0, 0, 1800);
  CubObjBillbord_CL::Update();
}

void CubDummyBullet_CL::Draw() {
  const std::int32_t angle = -2 * CameraRoll(System);
  SetDrawBlendMode(DX_BLENDMODE_ADD, 20);
  // A wide, faint glow lies under a smaller, brighter core; the random sizes make both flicker.
  DrawSprite(ImageOf(ImageTable, 1), angle, System->CommonCalc.Random(20) + 30, 0);
  SetDrawBlendMode(DX_BLENDMODE_ADD, 50);
  DrawSprite(ImageOf(ImageTable, 1), angle, System->CommonCalc.Random(10) + 10, 0);
  EndBlend();
}
