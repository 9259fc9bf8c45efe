/*
 * Plays a billboard one image per frame of age, growing and thinning until Update removes it, with
 * its set-up in a free function that other sprites can call.
 */
#include "Object/Concreate/effects/cub_expload02.h"

#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubInitFireball(CubObjBillbord_CL* sprite) {
  // Reads System through the sprite, so the base InitBillboard must run first.
  sprite->Angles.roll = sprite->System->CommonCalc.Random(36000);
  SetSpriteReach(sprite, 1120000, 0, true);
}

void CubExpload02_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                    const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  CubInitFireball(this);
}

void CubExpload02_CL::Update() {
  if (Age > 17) Remove();
  CubObjBillbord_CL::Update();
}

void CubExpload02_CL::Draw() {
  const double age = Age;
  // At age 9 the alpha is 175 and the size 5.5.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(200.0 - age * 50.0 / 18.0));
  DrawSprite(ImageOf(ImageTable, static_cast<std::int32_t>(Age)), -2 * CameraRoll(System),
             age / 18.0 * 5.0 + 3.0, 0);
  EndBlend();
}
