/*
 * Lifts a smoke billboard at a steady rate while its sideways steps turn in a circle and add a
 * constant wind. Update gathers those steps in DriftX and DriftZ and copies them into Pose. Draw
 * takes fade, image and size from Age.
 */
#include "Object/Concreate/effects/cub_fire_smoke.h"

#include <cmath>

#include "Object/Concreate/effects/effect_helpers.h"
#include "Object/cub_geometry.h"

using namespace cub_effects;

void CubFireSmoke_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                    const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  Angles.roll = System->CommonCalc.Random(4000) - 2000;
  // Update overwrites Pose.x and Pose.z from these, so they must start at the spawn point.
  DriftX = Pose.x;
  DriftZ = Pose.z;
  SetSpriteReach(this, 50000, 6000);
}

void CubFireSmoke_CL::Update() {
  if (Age >= kLife) Remove();
  Pose.y -= 35;
  // A widening circle, twelve degrees a frame, on a steady wind.
  const double a = Age;
  const float turn = static_cast<float>(a * 12.0) * kCubRadian;
  const double reach = a * 120.0 / 180.0 + 10.0;
  // The circular part is cut to a whole number before the wind is added: at age 0, x gains 14 and
  // z gains 22.
  DriftX += static_cast<std::int32_t>(std::sin(turn) * reach) + 14;
  DriftZ += static_cast<std::int32_t>(std::cos(turn) * reach) + 12;
  Pose.x = DriftX;
  Pose.z = DriftZ;
  CubObjBillbord_CL::Update();
}

void CubFireSmoke_CL::Draw() {
  const double age = Age;
  int param = 150;
  // Fades in from 100 at age 0 to 150 at age 30, holds until 120, then falls to 50 at age 180.
  if (Age < 30) param = static_cast<int>(150.0 - (30.0 - age) * 50.0 / 30.0);
  if (Age > 120) param = static_cast<int>(150.0 - (age - 120.0) * 100.0 / 60.0);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, param);
  DrawSprite(ImageOf(ImageTable, static_cast<std::int32_t>(age / 180.0 * 35.0)),
             Angles.roll - 2 * CameraRoll(System), age / 180.0 * 20.0 + 10.0, 0);
  EndBlend();
}
