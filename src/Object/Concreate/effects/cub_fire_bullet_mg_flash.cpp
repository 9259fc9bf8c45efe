#include "Object/Concreate/effects/cub_fire_bullet_mg_flash.h"

#include <algorithm>

#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubInitGunPuff(CubObjBillbord_CL* sprite, std::int32_t* image_index) {
  *image_index = 0;
  sprite->Angles.roll = sprite->System->CommonCalc.Random(13000) + 2500;
  SetSpriteReach(sprite, 50000, 6000);
}

void CubFireBulletMgFlash_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                            CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  CubInitGunPuff(this, &ImageIndex);
}

void CubFireBulletMgFlash_CL::Update() {
  if (Age > 3) Remove();
  const std::int32_t a = 3 - static_cast<std::int32_t>(Age);
  AddAngles(CubAngles{0, 0, a * a * 200});
  CubPose step;
  step.z = -10 * a * a;
  CubAngles turn = Angles;
  CubCommonCalc_CL::RotateVector(&step, &turn);
  // The gun has already moved this frame when the flash is made beside it,
  // except while the replay camera holds the view still.
  if (Age != 0 || System->Camera.IsLocked()) {
    step.x += CarriedVelocity[0];
    step.y += CarriedVelocity[1];
    step.z += CarriedVelocity[2];
  }
  MoveBy(step);
  CubObjBillbord_CL::Update();
}

void CubFireBulletMgFlash_CL::Draw() {
  // The frames run per picture shown, so a flash off the screen keeps its frame.
  if (!IsPointVisible(Pose)) return;
  const int param = Age > 2 ? 80 : static_cast<int>((3.0 - Age) / 3.0 * 150.0 + 80.0);
  SetDrawBlendMode(DX_BLENDMODE_ADD, param);
  DrawSprite(ImageOf(ImageTable, ImageIndex), Angles.roll - 2 * CameraRoll(System), 6.0, 0);
  ImageIndex = std::min(ImageIndex + 1, kLastImage);
  EndBlend();
}
