/*
 * Shows an additive billboard that widens as its light weakens, both worked out from Age, until
 * Update removes it at age 8.
 */
#include "Object/Concreate/effects/cub_expload_flash.h"

#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubExploadFlash_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                       CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  SetSpriteReach(this, 112000, 0, true);
}

void CubExploadFlash_CL::Update() {
  if (Age >= 8) Remove();
  CubObjBillbord_CL::Update();
}

void CubExploadFlash_CL::Draw() {
  const double age = Age;
  // The strength falls from 250 at age 0 to 63 at age 7, while the size goes from 10 to 24.
  SetDrawBlendMode(DX_BLENDMODE_ADD, static_cast<int>(250.0 - age * 200.0 / 7.5));
  DrawSprite(ImageOf(ImageTable, static_cast<std::int32_t>(Age)), 0, age / 7.5 * 15.0 + 10.0,
             0);
  EndBlend();
}
