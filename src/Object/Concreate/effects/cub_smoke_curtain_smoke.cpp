/*
 * Keeps a slowly drifting sprite alive up to age kLife and, while it is close to the camera, drops
 * smaller CubSmokeCurtainEffect_CL puffs at its own position. Those are separate objects made
 * through the ObjectFactory, and nothing here follows them afterwards.
 */
#include "Object/Concreate/effects/cub_smoke_curtain_smoke.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Object/Concreate/effects/cub_smoke_curtain_effect.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "Object/cub_geometry.h"

using namespace cub_effects;

void CubSmokeCurtainSmoke_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                            CubAngles angles, const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  CubCommonCalc_CL& calc = System->CommonCalc;
  Angles.roll = calc.Random(36000);
  Velocity[0] = calc.Random(16) - 8;
  // Y grows downwards, so a negative step lifts the puff.
  Velocity[1] = -calc.Random(5);
  Velocity[2] = calc.Random(16) - 8;
  SetSpriteReach(this, 600000, 20000, false, true);
}

// While near, a puff seeds once in 40 ages: object 85 does so at ages 5, 45, 85 and so on.
void CubSmokeCurtainSmoke_CL::Update() {
  if (Age >= kLife) Remove();
  // Only near the camera, where the screen's detail shows, and spread over
  // the frames by the object's number.
  if (std::abs(static_cast<std::int64_t>(Pose.depth)) <= 30000 &&
      static_cast<std::uint32_t>(ObjectId) % 40 == Age % 40)
    System->ObjectFactory.CreateObject(CubSmokeCurtainEffect_CL::kTypeId, Pose, Angles, 0);
  MoveBy(Offset(Velocity[0], Velocity[1], Velocity[2]));
  AddAngles(CubAngles{0, 0, 40});
  CubObjBillbord_CL::Update();
}

void CubSmokeCurtainSmoke_CL::Draw() {
  const std::int32_t age = static_cast<std::int32_t>(Age);
  // The fade fills the last 60 ages before kLife, so 540 has to move with kLife; age 570 gives
  // alpha 127.
  const double fading = age <= 540 ? 0.0 : std::min(age - 540, 60);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(255.0 - fading / 60.0 * 255.0));
  // The size opens from 3 to 53 by age 60 and then holds.
  const float swell = static_cast<float>(
      static_cast<std::int32_t>(std::min(age, 60) / 60.0 * 90.0));
  DrawSprite(ImageOf(ImageTable, 0), -2 * (CameraRoll(System) + Angles.roll),
             std::sin(swell * kCubRadian) * 50.0 + 3.0, 0);
  EndBlend();
}
