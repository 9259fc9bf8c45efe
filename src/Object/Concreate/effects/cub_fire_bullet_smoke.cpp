/*
 * Blows a smoke billboard forward with a spin that dies away along with its movement, then removes
 * it.
 */
#include "Object/Concreate/effects/cub_fire_bullet_smoke.h"

#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubFireBulletSmoke_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                          CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  Angles.roll = System->CommonCalc.Random(36000);
  // Reset here, so a different size has to be set after this call.
  Scale = 40.0;
  SetSpriteReach(this, 50000, 6000);
}

void CubFireBulletSmoke_CL::Update() {
  if (Age > 5) Remove();
  // Pushed hard at first, then to a stop: the square of the frames left.
  const std::int32_t a = 6 - static_cast<std::int32_t>(Age);
  // At age 0 the roll gains 7200 and the step is 720; at age 5 they are 200 and 20.
  AddAngles(CubAngles{0, 0, a * a * 200});
  MoveTurned(this, 0, 0, -20 * a * a);
  CubObjBillbord_CL::Update();
}

void CubFireBulletSmoke_CL::Draw() {
  // Ages 1 to 6 show images 0 to 5; age 0 and later ages fall back to 5.
  const std::int32_t image = Age >= 1 && Age <= 6 ? static_cast<std::int32_t>(Age) - 1 : 5;
  DrawSprite(ImageOf(ImageTable, image), Angles.roll - 2 * CameraRoll(System), Scale, 0);
}
