/*
 * Times the smoke screen by Age: Update calls Discharge at kDischargeAge and removes the object at
 * kLife, while GetBoundingBox gives zero corner heights until kColumnAge and the tall column from
 * then on. Discharge sends out its grenades and puffs from a level 1500 above the object.
 */
#include "Object/Concreate/weapons/cub_smoke_range.h"

#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "kit/kit.h"

using namespace CubBulletSupport;

void CubSmokeRange_CL::Update() {
  if (Age >= kLife) Remove();
  if (!IsRemoved() && Age == kDischargeAge) Discharge();
  CubObjBillbord_CL::Update();
}

void CubSmokeRange_CL::Discharge() {
  PlaySound(this, 61, 255, 50000);
  const std::int32_t h = Angles.heading;
  CubPose top;
  top.x = Pose.x;
  top.y = Pose.y - 1500;
  top.z = Pose.z;
  for (const CubAngles& a : {CubAngles{0, h, 0}, CubAngles{0, h - 6000, 0},
                             CubAngles{0, h + 6000, 0}, CubAngles{-9000, h, 0}})
    Create(this, 32006, top, a);
  for (int i = 0; i < 20; ++i) {
    const std::int32_t e = GetRand(5000);
    const std::int32_t f = GetRand(15000);
    // g is the puff's heading, f + h - 7500, negated and turned into degrees, so the starting
    // point 1000 units out follows the heading. With h 0 and f 15000 the heading is 7500 and g is
    // -75.
    const double g = (7500.0 - f - h) / 100.0;
    CubPose at = top;
    at.x = Pose.x + static_cast<std::int32_t>(cub_effects::SinDegrees(g) * 1000.0);
    at.z = Pose.z + static_cast<std::int32_t>(cub_effects::CosDegrees(g) * 1000.0);
    CubCommonEffect_CL* smoke = Preset(this, 32014, at, CubAngles{e + 2000, f + h - 7500, 0});
    const std::int32_t life = GetRand(30) + 15;
    const std::int32_t speed = GetRand(100) + 60;
    if (!smoke) continue;
    smoke->Life = life;
    smoke->Speed = speed;
    smoke->ScaleStart = 1.0;
    smoke->ScaleEnd = 1.0;
    smoke->SpeedStep = -2;
    smoke->Spin = 0;
  }
}

CubBoundingBox CubSmokeRange_CL::GetBoundingBox() {
  CubBoundingBox box;
  // No column until the grenades have burst.
  if (Age < kColumnAge) {
    for (std::int32_t& c : box.cornerHeights) c = 0;
    return box;
  }
  box.xMin = -2500;
  box.yBottom = 100000;
  box.zMin = -2500;
  box.sizeX = 5000;
  box.sizeZ = 5000;
  // With y growing downwards, 100000 - 101500 = -1500: the top is level with the discharge point.
  box.height = 101500;
  for (std::int32_t& c : box.cornerHeights) c = 101500;
  return box;
}
