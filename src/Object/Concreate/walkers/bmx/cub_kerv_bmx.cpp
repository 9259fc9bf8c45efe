#include "Object/Concreate/walkers/bmx/cub_kerv_bmx.h"

#include <algorithm>
#include <cstring>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace {

constexpr std::uint32_t kBody = 1;  // both aim joints and the shot's angles
constexpr std::uint32_t kGun = 13;
constexpr std::int32_t kMuzzlePoint = 12;
constexpr std::int32_t kGroundPoint = 30;
constexpr std::int32_t kDust = 31006;
constexpr std::int32_t kMuzzleFlash = 31009;
constexpr std::int32_t kShell = 40001;
constexpr std::int32_t kFootstep = 62;
constexpr std::int32_t kGunSound = 29;
constexpr std::int32_t kWingman = 9998;

CubObjBase_CL* PartAt(CubGameObject_CL* unit, std::uint32_t path) {
  CubJointManager_CL* j = unit->GetJointManager();
  const CubJointNode* node = j ? j->FindJoint(path) : nullptr;
  return node ? node->part : nullptr;
}

}  // namespace

void CubKervBmx_CL::BuildModel(std::uint8_t /*far_flag*/) {
  CubWalker::BuildWalkerRootModel(this, Points);
}

void CubKervBmx_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                           const int* texture_table) {
  CubWalker::BuildWalkerRootModel(this, Points);
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(225);
  DrawDistance = 56000;
  FadeBand = 6000;
  DetailDistance = 56000;
  EngagementRange = kFireRange;
  SetStateFlags(34);
  SetSensorRanges(35000, 2000, (GetSkillLevel() + 10u) * 1500u);
  SetAimJoints(kBody, kBody);
  SetSlopeLimits(0.4, 0.4);
  ++System->Director.EnemyAliveCount;
  LookAroundOn = 1;
  std::memset(Name, 0, sizeof Name);
  std::strncpy(Name, "KERV", sizeof Name - 1);
  HudCategory = 1;
}

CubBoundingBox CubKervBmx_CL::GetBoundingBox() {
  std::int32_t bottom = 0;
  bool first = true;
  for (std::uint32_t foot : {2111u, 2211u}) {
    CubObjBase_CL* part = PartAt(this, foot);
    if (!part) continue;
    const std::int32_t y = part->GetPointWorld(kGroundPoint).y - Pose.y;
    bottom = first ? y : std::max(bottom, y);
    first = false;
  }
  // A foot lifted close to the body puts the bottom well below it, not at it.
  if (bottom < 100) bottom = 200;
  return CubBoundingBox::Upright(-300, -300, 600, 600, bottom, 900);
}

void CubKervBmx_CL::EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::StartMotion(this, kStandMotion);
  SetModelOffset(CubPose{});
}

void CubKervBmx_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::StartMotion(this, kWalkMotion);
  SetModelOffset(CubPose{});
}

void CubKervBmx_CL::EnterDash(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  // A dash never starts in the air.
  if (!OnGround) {
    *countdown = 1;
    return;
  }
  CubWalker::StartMotion(this, kDashMotion);
}

void CubKervBmx_CL::Stride(CubAiSituation* sit, std::int32_t* countdown, std::int32_t step,
                           std::int32_t cap, std::uint32_t dust_every, std::uint32_t dust_at) {
  ForwardSpeed = std::min(ForwardSpeed + step, cap);
  if (sit->tactic != kTacticHold && (sit->target || sit->tactic == kTacticRoute)) *countdown = 10;
  CubJointManager_CL* joints = GetJointManager();
  const std::uint32_t clock = joints ? joints->GetMotionClock() : 0;
  if (std::int64_t{Pose.distance} < std::int64_t{DrawDistance} && clock % dust_every == dust_at) {
    CubPose at = Pose;
    at.y += 525;
    System->ObjectFactory.CreateObject(kDust, at, Angles, 0);
  }
  if (clock % 15 == 10) CubWalker::SoundAtSelf(this, kFootstep, 0, 36000, 50000, 255);
}

void CubKervBmx_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // A short hitch at the start of every 20 frames.
  Stride(sit, countdown, 40, Age % 20 < 5 ? 20 : 40, 15, 10);
}

void CubKervBmx_CL::UpdateDash(CubAiSituation* sit, std::int32_t* countdown) {
  Stride(sit, countdown, 40, Age % 5 == 0 ? 50 : 100, 10, 0);
}

void CubKervBmx_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                               std::int32_t owner_type) {
  CubWalker::WalkerStartDying(this, dying_countdown, owner_id, owner_type);
}

void CubKervBmx_CL::FinishDying() { CubWalker::FinalBlast(this, 1162, 20, 20); }

void CubKervBmx_CL::DyingStep(std::int32_t* dying_countdown) {
  CubWalker::DyingStep(this, *dying_countdown);
}

void CubKervBmx_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                 std::int32_t* turn_limit) {
  *turn_limit = 100;
  if (sit->tactic == kTacticRoute) {
    *mode = 2;
    return;
  }
  if (sit->targetDistance > 20000) {
    *mode = 2;
  } else if (sit->targetDistance > 10000) {
    *mode = 5;
  } else {
    *mode = 6;
  }
  if (!IsLineClear(sit) && GetRand(20) == 0) {
    *mode = 1;
    TacticHoldCountdown = 45;
  }
}

void CubKervBmx_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                 std::int32_t* yaw_step, std::int32_t* up_limit,
                                 std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 20;
  *yaw_step = 300;
  *up_limit = 2500;
  *down_limit = 1500;
  *yaw_limit = 11000;
}

bool CubKervBmx_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  if (sit->targetDistance > kFireRange) return false;
  if (sit->target && System->ObjectManager.CheckLineOfSight(Pose, sit->target->Pose) != 255)
    return false;
  CubObjBase_CL* gun = PartAt(this, kGun);
  const CubPose muzzle = gun ? gun->GetPointWorld(kMuzzlePoint) : Pose;
  CubObjBase_CL* body = PartAt(this, kBody);
  CubAngles a = body ? body->GetWorldAngles() : CubAngles{};
  // The body hangs from the root, so its world angles are its joint angles.
  a.pitch += Angles.pitch + 200;
  a.heading += Angles.heading;
  const std::uint8_t skill = GetSkillLevel();
  AimCorrection(skill, kShell, &a, static_cast<std::int32_t>(sit->targetDistance));
  CubPose offset{};
  offset.z = -10;
  CubCommonCalc_CL::RotateVector(&offset, &a);
  CubPose at = muzzle;
  at.x += offset.x;
  at.y += offset.y;
  at.z += offset.z;
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(kMuzzleFlash, muzzle, a, 0);
  factory.CreateObject(kShell, at, a, 0);
  CubSoundRequest s;
  s.sound = kGunSound;
  s.source = muzzle;
  s.angles = a;
  GetVelocity(&s.velocity.x, &s.velocity.y, &s.velocity.z);
  s.coneHalfAngle = 16000;
  s.audibleDistance = 40000;
  s.sender = ObjectId;
  s.volume = 255;
  System->SoundManager.PlaySeAt(s);
  *fire_delay = (11 - skill) * 5 / 10 + 1;
  // The player's wingman standing idle draws fire at every chance.
  if (sit->target && sit->target->GetTypeId() == kWingman) {
    if (auto* unit = dynamic_cast<CubGameObject_CL*>(sit->target); unit && unit->AbilityBits == 0)
      *fire_delay = 1;
  }
  return true;
}

void CubKervBmx_CL::PhysicsStep(CubAiSituation* /*sit*/) { CubWalker::GroundPhysicsStep(this); }

std::int32_t CubKervBmx_CL::GetSpeedCap() { return CubWalker::SpeedCap100(); }
