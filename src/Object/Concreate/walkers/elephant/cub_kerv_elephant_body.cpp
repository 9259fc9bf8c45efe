/*
 * Runs a heavy walking enemy: its model, gait, steering choices, two weapons and staged death.
 * Init3d has to come first, since it builds the model, fills the missile state and adds the
 * machine to the director's count. Update ticks down MissileReload, which Fire sets and tests to
 * choose between missile and cannon. Fire and the box reach the joined parts through PartAt and
 * cope when one is gone. StartDying opens the death, DyingStep scatters blasts while the countdown
 * runs, and FinishDying takes the machine off the count.
 */
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_body.h"

#include <algorithm>
#include <cstring>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_models.h"
#include "Object/Concreate/weapons/cub_bullet06.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kCannonRound = 40006;
constexpr std::int32_t kMissile = 40010;
constexpr std::int32_t kBlast = 31001;
constexpr std::int32_t kDebris = 31004;
constexpr std::int32_t kDust = 31006;
constexpr std::int32_t kShockWave = 31007;
constexpr std::int32_t kMuzzleFlash = 31009;
constexpr std::int32_t kGunSmoke = 31010;
constexpr std::int32_t kImpactMark = 31014;
constexpr std::int32_t kHitFlash = 31015;
constexpr std::int32_t kFlash = 32000;
constexpr std::int32_t kBigSmoke = 32001;
constexpr std::int32_t kMuzzleBlast = 32012;
constexpr std::int32_t kBurningFragment = 33000;
constexpr std::int32_t kLastingFire = 33001;

constexpr std::int32_t kMissileSound = 33;
constexpr std::int32_t kBlastSound = 34;
constexpr std::int32_t kFinalSound = 35;
constexpr std::int32_t kFootstep = 62;
constexpr std::int32_t kCannonSound = 103;

CubPose Plus(CubPose p, std::int32_t x, std::int32_t y, std::int32_t z) {
  p.x += x;
  p.y += y;
  p.z += z;
  return p;
}

}  // namespace

CubKervElephantBody_CL::CubKervElephantBody_CL() : Model(CubKervElephantModels::kBody) {}

void CubKervElephantBody_CL::BuildModel(std::uint8_t far_flag) { Model.Build(this, far_flag); }

std::uint8_t CubKervElephantBody_CL::GetCollisionClass() {
  return CubWalker::CollisionClassUnit();
}

std::int32_t CubKervElephantBody_CL::GetSpeedCap() { return CubWalker::SpeedCap100(); }

CubObjBase_CL* CubKervElephantBody_CL::PartAt(std::uint32_t path) const {
  // Gives null both without a joint manager and when no joint has this path, so callers must test
  // the result before using it.
  const CubJointNode* node = JointManager ? JointManager->FindJoint(path) : nullptr;
  return node ? node->part : nullptr;
}

void CubKervElephantBody_CL::StartMotion(std::int32_t number) {
  CubWalker::StartMotion(this, number);
  SetModelOffset(CubPose{});
}

void CubKervElephantBody_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                    const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  BuildModel(0);
  Model.AddQuads(this);
  SetHitPoints(kHitPoints);
  DrawDistance = 56000;
  FadeBand = 6000;
  DetailDistance = 56000;
  EngagementRange = 90000;
  SetStateFlags(0x22);
  // The third range grows with skill: at level 10 it is 20000 + 500 * 10 = 25000.
  SetSensorRanges(70000, 2500, 20000u + 500u * SkillLevel);
  SetAimJoints(static_cast<std::int32_t>(kGunPath), static_cast<std::int32_t>(kHeadPath));
  SetSlopeLimits(0.45, 0.45);
  // Paired with the decrement in FinishDying, so a machine still in its death countdown counts as
  // alive.
  ++System->Director.EnemyAliveCount;
  LookAroundOn = 1;
  std::memset(Name, 0, sizeof Name);
  // Copying one byte less than the buffer holds leaves the last zero from the memset as the
  // terminator.
  std::strncpy(Name, "KERV", sizeof Name - 1);
  MissilesLeft = 2;
  MissileReload = 0;
}

void CubKervElephantBody_CL::Update() {
  if (MissileReload > 0) --MissileReload;
  CubGameObject_CL::Update();
}

// ---- moving ----

void CubKervElephantBody_CL::EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  StartMotion(kMotionStand);
}

void CubKervElephantBody_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  StartMotion(kMotionWalk);
}

void CubKervElephantBody_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  // Drag stops at 0 and leaves a negative speed alone. UpdateWalk adds up to 100 against this 50,
  // so a walk holds its pace. Positive vertical speed is downward: from rest the fall gains 40 a
  // step and reaches its cap of 800 after 20 steps.
  if (ForwardSpeed > 0) ForwardSpeed = std::max(ForwardSpeed - 50, 0);
  VerticalSpeed = std::min(VerticalSpeed + 40, 800);
}

void CubKervElephantBody_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // A heavy gait: every fifth frame at half pace.
  ForwardSpeed = std::min(ForwardSpeed + 100, Age % 5 == 0 ? 50 : 100);
  // Renewing the countdown keeps the walk going while there is a target or a route. Under a hold
  // it is left to run out.
  if ((sit->target || sit->tactic == kTacticRoute) && sit->tactic != kTacticHold) *countdown = 10;
  // Without a joint manager the clock reads 1, which fails the test below, so neither dust nor
  // footstep comes. Otherwise both fall on multiples of 10 of the motion clock, in time with the
  // legs.
  const std::uint32_t clock = JointManager ? JointManager->GetMotionClock() : 1;
  if (clock % 10 != 0) return;
  if (std::int64_t{Pose.distance} < std::int64_t{DrawDistance})
    System->ObjectFactory.CreateObject(kDust, Plus(Pose, 0, 750, 0), Angles, 0);
  CubWalker::SoundAtSelf(this, kFootstep, 0, 36000, 75000, 255);
}

void CubKervElephantBody_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                          std::int32_t* turn_limit) {
  *turn_limit = 100;
  if (sit->tactic == kTacticRoute) {
    *mode = 2;
    return;
  }
  *mode = sit->targetDistance <= 50000 ? 4 : 2;
  // A friend in the line of fire: now and then turn away and hold a while.
  if (!IsLineClear(sit) && GetRand(20) == 0) {
    *mode = 1;
    TacticHoldCountdown = 75;
  }
}

// Angles count 100 to a degree, so these values are steps of 0.3 and 2 degrees, 25 degrees up or
// down and 150 degrees of yaw.
void CubKervElephantBody_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                          std::int32_t* yaw_step, std::int32_t* up_limit,
                                          std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 30;
  *yaw_step = 200;
  *up_limit = 2500;
  *down_limit = 2500;
  *yaw_limit = 15000;
}

// ---- firing ----

bool CubKervElephantBody_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  CubObjBase_CL* target = sit->target;
  // A refusal leaves fire_delay as the caller had it. The target is tested here because its pose
  // is read on the next line.
  if (sit->targetDistance > EngagementRange || !target) return false;
  if (System->ObjectManager.CheckLineOfSight(Pose, target->Pose) != 255) return false;
  CubObjectFactory_CL& factory = System->ObjectFactory;
  CubPose velocity;
  GetVelocity(&velocity.x, &velocity.y, &velocity.z);
  auto sound = [&](std::int32_t id, const CubPose& at, const CubAngles& angles,
                   std::uint32_t distance) {
    CubSoundRequest r;
    r.sound = id;
    r.source = at;
    r.angles = angles;
    r.velocity = velocity;
    r.coneHalfAngle = 16000;
    r.audibleDistance = distance;
    r.sender = ObjectId;
    r.volume = 255;
    System->SoundManager.PlaySeAt(r);
  };

  CubObjBase_CL* head = PartAt(kHeadPath);
  // With no head, during a reload, with no missiles left or at 40000 and nearer, control falls
  // through to the cannon.
  if (head && MissileReload == 0 && MissilesLeft > 0 && sit->targetDistance > 40000) {
    *fire_delay = 5;
    CubAngles a = head->GetWorldAngles();
    a.pitch += Angles.pitch;
    a.heading += Angles.heading;
    const CubPose launch = head->GetPointWorld(kLaunchPoint);
    // Forward is negative z, so the missile starts 1000 ahead of the launch point. The rotation
    // works on copies, which keeps the launch angles intact.
    CubPose ahead = Plus(CubPose{}, 0, 0, -1000);
    CubAngles turn = a;
    CubCommonCalc_CL::RotateVector(&ahead, &turn);
    // Reload gets shorter with skill: level 10 gives 0.2 * 30 + 60 = 66 frames, level 1 gives 2 *
    // 30 + 60 = 120. The result has to fit the eight-bit counter.
    MissileReload = static_cast<std::uint8_t>((11 - SkillLevel) * 2 / 10.0 * 30 + 60);
    --MissilesLeft;
    CubObjBase_CL* made = factory.CreateObject(
        kMissile, Plus(launch, ahead.x, ahead.y, ahead.z), a, 0);
    // Count and reload are already spent here, so a failed creation still costs a missile. The
    // cast turns null into null and skips the hand-over.
    if (auto* missile = dynamic_cast<CubGameObject_CL*>(made)) {
      missile->ForwardSpeed = ForwardSpeed;
      missile->TargetId = target->ObjectId;
    }
    sound(kMissileSound, launch, a, 50000);
    return true;
  }

  CubObjBase_CL* gun = PartAt(kGunPath);
  if (!gun) return false;
  CubAngles a = gun->GetWorldAngles();
  a.pitch += Angles.pitch + 50;
  a.heading += Angles.heading;
  AimCorrection(SkillLevel, kCannonRound, &a, static_cast<std::int32_t>(sit->targetDistance));
  const CubPose muzzle = gun->GetPointWorld(kMuzzlePoint);
  factory.CreateObject(kMuzzleFlash, muzzle, a, 0);
  factory.CreateObject(kGunSmoke, muzzle, a, 0);
  if (auto* round = dynamic_cast<CubBullet06_CL*>(factory.CreateObject(kCannonRound, muzzle, a, 0))) {
    // The round takes on the machine's own motion, so a shot fired on the move drifts with it.
    round->Steps.fallSpeed = VerticalSpeed;
    round->Steps.extraForward = ForwardSpeed;
    round->Steps.extraSide = LateralSpeed;
  }
  factory.CreateObject(kMuzzleBlast, muzzle, a, 0);
  sound(kCannonSound, muzzle, a, 270000);
  *fire_delay = static_cast<std::int32_t>((11 - SkillLevel) / 10.0 * 15 + 60);
  // The delay just set shrinks with skill: level 10 gives 1.5 + 60, cut to 61, and level 1 gives
  // 75.
  return true;
}

// ---- the box ----

CubBoundingBox CubKervElephantBody_CL::GetBoundingBox() {
  // y grows downward, so the lowest sole has the largest offset and the maximum is taken. Soles
  // 1400 and 1550 below Pose give a bottom of 1550; with both feet gone it stays at 500.
  std::int32_t bottom = 500;
  if (CubObjBase_CL* foot = PartAt(kFrontFootPath))
    bottom = std::max(bottom, foot->GetPointWorld(kFrontSole).y - Pose.y);
  if (CubObjBase_CL* foot = PartAt(kRearFootPath))
    bottom = std::max(bottom, foot->GetPointWorld(kRearSole).y - Pose.y);
  return CubBoundingBox::Upright(-1000, -1000, 2000, 2000, bottom, 2500);
}

// ---- dying ----

void CubKervElephantBody_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                        std::int32_t owner_type) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (auto* flash =
          dynamic_cast<CubCommonEffect_CL*>(factory.CreateObject(kHitFlash, Pose, Angles, 0))) {
    flash->ScaleStart = 5.0;
    flash->ScaleEnd = 3.0;
  }
  factory.CreateObject(kFlash, Pose, Angles, 0);
  const std::int32_t debris = 30 + GetRand(15);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(kDebris, Pose, Angles, 0);
  factory.CreateOnGround(kShockWave, Pose, Angles);
  *dying_countdown = 30;
  StartMotion(kMotionStand);
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::WalkingMachine);
  ForwardSpeed = 0;
}

void CubKervElephantBody_CL::DyingStep(std::int32_t* dying_countdown) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (Age % 4 == 0) {
    // A bigger machine: the blasts scatter up to 1000 either way.
    CubPose at = Pose;
    at.x += GetRand(2000) - 1000;
    at.y += GetRand(2000) - 1000;
    at.z += GetRand(2000) - 1000;
    factory.CreateObject(kBlast, at, Angles, 0);
    CubWalker::SoundAt(this, kBlastSound, 0, at, CubPose{}, 0, 36000, 180000, 400);
  }
  if (GetRand(5) == 1) factory.CreateObject(kDebris, Pose, Angles, 0);
  // Within the last seven counts the remainder test picks 5 and 2, which gives two late shock
  // waves.
  if (*dying_countdown <= 7 && *dying_countdown % 3 == 2)
    factory.CreateOnGround(kShockWave, Pose, Angles);
}

void CubKervElephantBody_CL::FinishDying() {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (CubObjBase_CL* mark = factory.CreateObject(kImpactMark, Pose, JointAngles, 0))
    mark->SetScale(10.0);
  factory.CreateObject(kLastingFire, Pose, Angles, 0);
  factory.CreateObject(kHitFlash, Pose, Angles, 0);
  factory.CreateObject(kFlash, Pose, Angles, 0);
  for (int i = 0; i < 6; ++i) {
    CubPose at = Pose;
    at.x += GetRand(800) - 400;
    at.y += GetRand(800) - 400;
    at.z += GetRand(800) - 400;
    factory.CreateObject(kBigSmoke, at, Angles, 0);
  }
  factory.CreateObject(kShockWave, Plus(Pose, 0, 1660, 0), Angles, 0);
  CubTankRoutines::SmokeCloudRing(factory, Pose, {10, 3, 1400, 50, 10, 5, 40, 20, 25, 6});
  const std::int32_t fragments = 6 + GetRand(4);
  for (std::int32_t i = 0; i < fragments; ++i)
    factory.CreateObject(kBurningFragment, Pose, Angles, 0);
  const std::int32_t debris = 30 + GetRand(20);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(kDebris, Pose, Angles, 0);
  CubWalker::SoundAtSelf(this, kFinalSound, 0, 36000, 180000, 400);
  --System->Director.EnemyAliveCount;
}
