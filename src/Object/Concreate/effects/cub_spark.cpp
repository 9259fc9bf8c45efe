/*
 * Plays a short run of images at one fixed spot, fading as it goes; Age picks both the image and
 * the alpha.
 */
#include "Object/Concreate/effects/cub_spark.h"

#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubSpark_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                const int* image_table) {
  // Drawn standing on its point, so it starts lower by the sprite's height.
  pose.y += 600;
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  SetSpriteReach(this, 50000, 6000);
}

void CubSpark_CL::Update() {
  if (Age > 7) Remove();
  CubObjBillbord_CL::Update();
}

void CubSpark_CL::Draw() {
  const double age = Age;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(80.0 - age * 7.5));
  // Ages 0 and 1 show image 0, age 7 shows image 6 and age 8 would reach image 7, so the table
  // needs eight entries.
  DrawSprite(ImageOf(ImageTable, static_cast<std::int32_t>(age * 7.0 / 8.0)), 0, 25.0, 1);
  EndBlend();
}
