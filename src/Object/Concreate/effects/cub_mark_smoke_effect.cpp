/*
 * Lets a smoke puff rise and drift by a fixed random step while it rolls. During the first 60
 * frames it swells at full strength, over the next 60 it fades, and Update removes it from age 120
 * on.
 */
#include "Object/Concreate/effects/cub_mark_smoke_effect.h"

#include <algorithm>
#include <cmath>

#include "Object/Concreate/effects/effect_helpers.h"
#include "Object/cub_geometry.h"

using namespace cub_effects;

void CubMarkSmokeEffect_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                          CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  CubCommonCalc_CL& calc = System->CommonCalc;
  Angles.roll = calc.Random(36000);
  Velocity[0] = calc.Random(30) + 45;
  // Negative y is up, so this part of the step lifts the puff.
  Velocity[1] = -calc.Random(6) - 10;
  Velocity[2] = calc.Random(10) + 15;
  SetSpriteReach(this, 100000, 20000);
}

void CubMarkSmokeEffect_CL::Update() {
  if (Age >= 120) Remove();
  MoveBy(Offset(Velocity[0], Velocity[1], Velocity[2]));
  AddAngles(CubAngles{0, 0, 80});
  CubObjBillbord_CL::Update();
}

void CubMarkSmokeEffect_CL::Draw() {
  const std::int32_t age = static_cast<std::int32_t>(Age);
  const double fading = age <= 60 ? 0.0 : std::min(age - 60, 60);
  // Age 60 still gives 100, age 90 gives 50 and age 120 gives 0.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(100.0 - fading / 60.0 * 100.0));
  const float swell = static_cast<float>(
      static_cast<std::int32_t>(std::min(age, 60) / 60.0 * 30.0));
  // The swell angle stops at 30 degrees, whose sine is 0.5, so the size goes from 3 to 13.
  DrawSprite(ImageOf(ImageTable, 0), -2 * (CameraRoll(System) + Angles.roll),
             std::sin(swell * kCubRadian) * 20.0 + 3.0, 0);
  EndBlend();
}
