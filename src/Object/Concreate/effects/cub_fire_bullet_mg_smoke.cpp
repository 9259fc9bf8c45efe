/*
 * Pushes a smoke billboard forward in shrinking steps while it fades; movement and alpha follow
 * Age, but the image follows the number of pictures drawn.
 */
#include "Object/Concreate/effects/cub_fire_bullet_mg_smoke.h"

#include <algorithm>

#include "Object/Concreate/effects/cub_fire_bullet_mg_flash.h"
#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubFireBulletMgSmoke_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                            CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  CubInitGunPuff(this, &ImageIndex);
}

void CubFireBulletMgSmoke_CL::Update() {
  if (Age > 7) Remove();
  const std::int32_t a = 7 - static_cast<std::int32_t>(Age);
  // The step is 490 at age 0, 360 at age 1 and 10 at age 6, so most of the travel comes early.
  MoveTurned(this, 0, 0, -a * a * 10);
  CubObjBillbord_CL::Update();
}

void CubFireBulletMgSmoke_CL::Draw() {
  // As the flash: a frame off the screen does not use up a picture.
  if (!IsPointVisible(Pose)) return;
  // Alpha runs from 230 at age 0 to 101 at age 6, then holds at 80.
  const int param = Age > 6 ? 80 : static_cast<int>((7.0 - Age) / 7.0 * 150.0 + 80.0);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, param);
  DrawSprite(ImageOf(ImageTable, ImageIndex), Angles.roll - 2 * CameraRoll(System), 6.0, 0);
  // Stops at the last image so the table index never runs past it.
  ImageIndex = std::min(ImageIndex + 1, kLastImage);
  EndBlend();
}
