/*
 * Drifts, spins and swells one sprite while it thins to nothing. InitBillboard picks a random roll
 * and a speed for each axis, Update applies that speed unchanged, and Draw takes size and alpha
 * from Age.
 */
#include "Object/Concreate/effects/cub_smoke_curtain_effect.h"

#include <algorithm>
#include <cmath>

#include "Object/Concreate/effects/effect_helpers.h"
#include "Object/cub_geometry.h"

using namespace cub_effects;

void CubSmokeCurtainEffect_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                             CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  CubCommonCalc_CL& calc = System->CommonCalc;
  Angles.roll = calc.Random(36000);
  Velocity[0] = calc.Random(96) - 48;
  Velocity[1] = calc.Random(30) - 20;
  Velocity[2] = calc.Random(96) - 48;
  SetSpriteReach(this, 600000, 20000, false, true);
}

void CubSmokeCurtainEffect_CL::Update() {
  // Draw's alpha reaches 0 at age 75, so the puff goes just when it has faded out.
  if (Age > 74) Remove();
  MoveBy(Offset(Velocity[0], Velocity[1], Velocity[2]));
  AddAngles(CubAngles{0, 0, 80});
  CubObjBillbord_CL::Update();
}

void CubSmokeCurtainEffect_CL::Draw() {
  const std::int32_t age = static_cast<std::int32_t>(Age);
  // Alpha stays at 100 up to age 15, then fades over 60 ages: age 45 gives 50.
  const double fading = age <= 15 ? 0.0 : std::min(age - 15, 60);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(100.0 - fading / 60.0 * 100.0));
  // A quarter sine in whole degrees: the size runs from 3 at age 0 to 43 at age 60, then holds.
  const float swell = static_cast<float>(
      static_cast<std::int32_t>(std::min(age, 60) / 60.0 * 90.0));
  DrawSprite(ImageOf(ImageTable, 0), -2 * (CameraRoll(System) + Angles.roll),
             std::sin(swell * kCubRadian) * 40.0 + 3.0, 0);
  EndBlend();
}
