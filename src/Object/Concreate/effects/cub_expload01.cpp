/*
 * Draws a billboard sprite that swells with age and coasts on Speed until Update removes it.
 */
#include "Object/Concreate/effects/cub_expload01.h"

#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubExpload01_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                    const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  // Starts at rest, so a creator that wants drift must set Speed after this call.
  Speed = 0;
  SetSpriteReach(this, 168000, 0, true);
}

void CubExpload01_CL::Update() {
  if (Age > 14) Remove();
  // Braking comes before the move: a Speed of 10 moves 7, 4, 1, then 0.
  if (Speed > 0) {
    Speed -= 3;
    if (Speed < 0) Speed = 0;
  }
  MoveTurned(this, 0, 0, -Speed);
  CubObjBillbord_CL::Update();
}

void CubExpload01_CL::Draw() {
  const double age = Age;
  DrawSpriteNoFade(ImageOf(ImageTable, static_cast<std::int32_t>(Age)), Angles.roll,
                   age * 4.0 / 15.0 + 3.0, 0);
}
