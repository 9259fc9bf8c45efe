/*
 * Blows a sand sprite along by the same step each frame while it spins and grows. InitBillboard
 * draws its life, spin and growth at random, and Draw derives opacity and size from the share of
 * that life already spent.
 */
#include "Object/Concreate/effects/cub_sand_smoke.h"

#include <cmath>

#include "Object/Concreate/effects/effect_helpers.h"
#include "Object/cub_geometry.h"

using namespace cub_effects;

void CubSandSmoke_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                    const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  CubCommonCalc_CL& calc = System->CommonCalc;
  Angles.roll = calc.Random(36000);
  Spin = calc.Random(1000) - 500;
  // Integer division gives whole frames, from 10 up to about 40.
  Life = calc.Random(300) / 10 + 10;
  Scale = calc.Random(40) * 0.5;
  ScaleStep = calc.Random(10) / 20.0;
  SetSpriteReach(this, 50000, 6000);
}

void CubSandSmoke_CL::Update() {
  if (static_cast<std::int64_t>(Age) >= Life) {
    Remove();
    return;
  }
  AddAngles(CubAngles{0, 0, Spin});
  Pose.x += 90;
  Pose.z += 30;
  Scale += ScaleStep;
  CubObjBillbord_CL::Update();
}

void CubSandSmoke_CL::Draw() {
  const double age = Age;
  // Keeps the divisions below valid while Life is still 0, as it is before InitBillboard.
  const double life = Life > 0 ? Life : 1;
  if (FlirOn(System)) {
    SetDrawBlendMode(DX_BLENDMODE_SUB, 5);
  } else {
    // Swells in and out along a quarter of a sine.
    const float degrees = static_cast<float>(age * 90.0 / life + 5.0);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, AsByte(std::sin(degrees * kCubRadian) * 160.0));
  }
  // The share of life multiplies Scale, so the size starts at 8 whatever Scale was drawn.
  DrawSprite(ImageOf(ImageTable, 0), -2 * CameraRoll(System) - Angles.roll,
             age / life * Scale + 8.0, 0);
  EndBlend();
}
