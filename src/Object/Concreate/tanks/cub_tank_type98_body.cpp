/*
 * Fills in the hooks of a tank hull: movement, choice of tactic, aiming limits, gun fire and
 * destruction. Walking raises ForwardSpeed and the physics step takes part of it away, so the
 * speed comes from the two together. ChooseTactic and Fire both work from the target distance in
 * the CubAiSituation they are given. Init3d adds the tank to the Director's count of living
 * enemies and FinishDying takes it out again, so the two must stay paired.
 */
#include "Object/Concreate/tanks/cub_tank_type98_body.h"

#include <algorithm>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/tanks/cub_tank_gunnery.h"
#include "Object/Concreate/tanks/cub_tank_models.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/Concreate/tanks/cub_tank_tactics.h"
#include "kit/kit.h"

namespace R = CubTankRoutines;

namespace {
constexpr std::uint32_t kFlatColourBase = 0x10000000;
}

CubTankType98Body_CL::CubTankType98Body_CL() : CubTankHull_CL(CubTankModels::kType98Hull, false) {}

CubBoundingBox CubTankType98Body_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-187, -330, 374, 682, 79, 220);
}

void CubTankType98Body_CL::DrawQuad(CubModelQuad* quad) {
  // Colour words from kFlatColourBase upwards go to the flat palette routine and return at once,
  // so the green night-vision brightness below is set just for quads with smaller words.
  if (quad->colorWord >= kFlatColourBase) {
    R::DrawFlatPaletteQuad(this, quad);
    return;
  }
  // The textured sides: green under night vision, in one pass.
  if (System->ObjectManager.IsFlirOn()) SetDrawBright(0, 255, 0);
  CubObj3d_CL::DrawQuad(quad);
}

void CubTankType98Body_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                  const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  R::InitVehicleView(this, 150);
  SetStateFlags(0x22);
  SetSensorRanges(35000, 2000, 15000);
  SetAimJoints(11, 1);
  SetSlopeLimits(0.3, 0.3);
  ++System->Director.EnemyAliveCount;
  CubTankTactics::SetName(this, "AFV");
  AddModelQuads();
}

void CubTankType98Body_CL::UpdateStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  SoundHere(R::kDriveLoop, 2, CubPose{}, 36000, 0, 255);
}

void CubTankType98Body_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // A gain of 40 here meets a loss of 35 in PhysicsStep. If the two alternate from rest, the speed
  // runs 40, 5, 45, 10 and so on, then swings between 100 and 65 once the cap is reached.
  ForwardSpeed = std::min(ForwardSpeed + 40, 100);
  if (sit->target && sit->tactic != 0) *countdown = 10;
  if (Age % 5 == 0)
    System->ObjectFactory.CreateObject(R::kDust, GetPointWorld(kRearPoint), Angles, 0);
  SoundHere(R::kIdleLoop, 1, CubPose{}, 36000, 90, 255);
  SoundHere(R::kDriveLoop, 1, CubPose{}, 36000, 100, 255);
}

void CubTankType98Body_CL::StartDying(std::int32_t* dying_countdown, std::int32_t /*owner_id*/,
                                      std::int32_t /*owner_type*/) {
  SoundHere(R::kIdleLoop, 2, CubPose{}, 36000, 120, 255);
  SoundHere(R::kDriveLoop, 2, CubPose{}, 36000, 150, 255);
  *dying_countdown = 7;
}

void CubTankType98Body_CL::DyingStep(std::int32_t* /*dying_countdown*/) {
  R::HullDyingStep(this);
}

void CubTankType98Body_CL::FinishDying() {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (CubObjBase_CL* mark = factory.CreateObject(R::kImpactMark, Pose, JointAngles, 0))
    mark->SetScale(10.0);
  factory.CreateObject(R::kLastingFire, Pose, Angles, 0);
  factory.CreateObject(R::kBlastFlash, Pose, Angles, 0);
  for (int i = 0; i < 3; ++i) {
    CubPose at = Pose;
    at.x += GetRand(300) - 150;
    at.y += GetRand(300) - 150;
    at.z += GetRand(300) - 150;
    factory.CreateObject(R::kBigSmoke, at, Angles, 0);
  }
  factory.CreateObject(R::kShockWave, GetPointWorld(kRearPoint), Angles, 0);
  // Adding 1 gives one fragment even when the roll is 0; the debris count below works alike.
  const std::int32_t fragments = 1 + GetRand(3);
  for (std::int32_t i = 0; i < fragments; ++i)
    factory.CreateObject(R::kBurningFragment, Pose, Angles, 0);
  const std::int32_t debris = 1 + GetRand(5);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(R::kDebris, Pose, Angles, 0);
  SoundHere(R::kFinalBlastSound, 0, CubPose{}, 36000, 255, 400);
  SoundHere(R::kIdleLoop, 2, CubPose{}, 36000, 120, 255);
  SoundHere(R::kDriveLoop, 2, CubPose{}, 36000, 150, 255);
  --System->Director.EnemyAliveCount;
}

void CubTankType98Body_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                        std::int32_t* turn_limit) {
  *turn_limit = 200;
  if (sit->tactic == kTacticRoute) {
    *mode = 2;
    return;
  }
  // The limits are exclusive: 20001 gives mode 2, 20000 gives 5 and 10000 gives 6.
  const std::uint32_t d = sit->targetDistance;
  *mode = d > 20000 ? 2 : (d > 10000 ? 5 : 6);
}

void CubTankType98Body_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                        std::int32_t* yaw_step, std::int32_t* up_limit,
                                        std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 60;
  *yaw_step = 500;
  *up_limit = 2500;
  *down_limit = 500;
  *yaw_limit = 12000;
}

bool CubTankType98Body_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  // Out of range it returns before anything is created or *fire_delay is written.
  if (sit->targetDistance > kGunRange) return false;
  const CubPose muzzle = CubTankGunnery::GunPoint(this, 4);
  const CubAngles angles = CubTankGunnery::TurretAngles(this, 140);
  const CubPose start = CubTankGunnery::ShellStart(muzzle, angles);
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(R::kMuzzleFlash, muzzle, angles, 0);
  factory.CreateObject(R::kGunSmoke, muzzle, angles, 0);
  CubTankGunnery::GunRound(this, start, angles);
  Sound(R::kGunSound, 0, muzzle, angles, Velocity(), 16000, 255, 255);
  // Higher skill shortens the wait: skill 1 gives (10 * 5 / 10 + 1) * 45 = 270, skill 6 gives
  // 157.5, cut to 157, and skill 11 gives 45.
  const std::int32_t s = GetSkillLevel();
  *fire_delay = static_cast<std::int32_t>(((11 - s) * 5 / 10.0 + 1) * 45);
  return true;
}

void CubTankType98Body_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  // The test leaves a negative speed alone, which max would otherwise lift to 0; a speed below 35
  // stops at 0 and does not turn negative.
  if (ForwardSpeed > 0) ForwardSpeed = std::max(ForwardSpeed - 35, 0);
  // From 0 the cap of 800 is reached after 20 steps.
  VerticalSpeed = std::min(VerticalSpeed + 40, 800);
}
