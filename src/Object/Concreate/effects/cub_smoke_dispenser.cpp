/*
 * Flies a falling sprite that leaves puffs and clouds behind it and sets off a burst of clouds
 * when it meets the ground. Update checks lifetime and landing first, then moves the object, then
 * emits from the new position. The clouds are made by type id: kCloud has to match
 * CubSmokeCurtainSmoke_CL::kTypeId.
 */
#include "Object/Concreate/effects/cub_smoke_dispenser.h"

#include <algorithm>
#include <cstdlib>

#include "Object/Concreate/effects/cub_puff_trail.h"
#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubSmokeDispenser_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                         CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  Fall = 0;
  SetSpriteReach(this, 400000, 20000);
}

// Far from the camera one cloud does; near it four fill the view.
void CubSmokeDispenser_CL::Burst() {
  // A depth of 0 or less counts as far, so it gets the single cloud too.
  const int clouds = Pose.depth > 29999 || Pose.depth <= 0 ? 1 : 4;
  for (int i = 0; i < clouds; ++i) {
    const std::int32_t x = Pose.x + System->CommonCalc.Random(2000) - 1000;
    const std::int32_t y = Pose.y - System->CommonCalc.Random(300);
    const std::int32_t z = Pose.z + System->CommonCalc.Random(2000) - 1000;
    System->ObjectFactory.CreateObject(kCloud, Offset(x, y, z), Angles, 0);
  }
}

void CubSmokeDispenser_CL::Update() {
  if (Age > 44) Remove();
  // A removed grenade skips the landing test, so running out of time in the air causes no burst.
  if (IsRemoved()) {
    CubObjBillbord_CL::Update();
    return;
  }
  std::int32_t h = 0;
  if (GroundHeight(System, Pose, &h) && Pose.y >= h) {
    Remove();
    // Put on the ground before Burst, which scatters its clouds around Pose and lifts them from
    // there.
    Pose.y = h;
    Burst();
  }
  CubPuffTrail::PitchDown(this);
  MoveTurned(this, 0, 0, 300);
  // The fall speeds up by 10 an update and tops out at 200 on the twentieth.
  Fall = std::min(Fall + 10, 200);
  Pose.y += Fall;

  const std::int32_t depth = Pose.depth;
  const std::int32_t age = static_cast<std::int32_t>(Age);
  if (depth > 0 && depth < 30000 && age % 5 == 0) CubPuffTrail::Puff(this);
  const bool far = std::abs(depth) > 29999;
  // ObjectId staggers the emission, once in 50 ages far away and once in 15 near: object 20, when
  // near, emits at ages 5, 20 and 35.
  if ((far && ObjectId % 50 == age % 50) || (!far && ObjectId % 15 == age % 15)) {
    const CubAngles turn{(age % 20) * 20000, (age % 10) * 30000, 0};
    CubPuffTrail::EmitToward(this, kCloud, CubPuffTrail::PointOff(this, turn));
  }
  CubObjBillbord_CL::Update();
}

void CubSmokeDispenser_CL::Draw() {
  const std::int32_t angle = -2 * CameraRoll(System);
  SetDrawBlendMode(DX_BLENDMODE_ADD, 30);
  DrawSprite(ImageOf(ImageTable, 1), angle, 10, 0);
  SetDrawBlendMode(DX_BLENDMODE_ADD, 60);
  DrawSprite(ImageOf(ImageTable, 0), angle, 5, 0);
  EndBlend();
}
