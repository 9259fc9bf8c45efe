/*
 * Runs a short-lived billboard that borrows its set-up from CubInitFireball and takes image, alpha
 * and size from Age alone.
 */
#include "Object/Concreate/effects/cub_expload03.h"

#include "Object/Concreate/effects/cub_expload02.h"
#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubExpload03_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                    const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  CubInitFireball(this);
}

void CubExpload03_CL::Update() {
  if (Age > 8) Remove();
  CubObjBillbord_CL::Update();
}

void CubExpload03_CL::Draw() {
  const double age = Age;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(200.0 - age * 150.0 / 9.0));
  // Truncation picks the image: ages 0 to 4 give 0, 1, 3, 5 and 7, and age 8 gives 15.
  DrawSprite(ImageOf(ImageTable, static_cast<std::int32_t>(age / 9.0 * 17.0)),
             -2 * CameraRoll(System), age / 9.0 * 15.0 + 10.0, 0);
  EndBlend();
}
