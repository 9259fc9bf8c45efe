/*
 * Runs an enemy vehicle that chooses, shot by shot, between a guided missile and guns that take
 * turns. Update moves the joints and may use the smoke charge before the base update runs.
 * ReviewTactic reads the head of the route and takes the walking ability away while the vehicle is
 * inside a stop point's radius. Fire works on counters that Init3d sets: GunSide picks the barrel,
 * MissileHoldOff spaces the missiles and MissilesLeft limits them. Walking and standing set the
 * bob phases with which Update tilts the hull.
 */
#include "Object/Concreate/vehicles/cub_2k22_body.h"

#include <algorithm>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/Concreate/tanks/cub_tank_tactics.h"
#include "Object/Concreate/vehicles/cub_vehicle_models.h"
#include "Object/Concreate/weapons/cub_bullet02.h"
#include "Object/cub_geometry.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace R = CubTankRoutines;

namespace {
constexpr std::int32_t kShell = 40001;
constexpr std::int32_t kMissile = 40010;
constexpr std::int32_t kMissileSound = 33;
constexpr std::int32_t kGunSound = 29;
constexpr std::int32_t kSmokeSound = 61;
constexpr std::int32_t kRadarLoop = 67;
constexpr std::int32_t kMuzzlePoint = 12;
constexpr std::uint8_t kStopPoint = 1;

CubPose Plus(CubPose p, const CubPose& d) {
  p.x += d.x;
  p.y += d.y;
  p.z += d.z;
  return p;
}

CubPose Turned(std::int32_t x, std::int32_t z, CubAngles by) {
  CubPose v;
  v.x = x;
  v.z = z;
  CubCommonCalc_CL::RotateVector(&v, &by);
  return v;
}
}  // namespace

Cub2k22Body_CL::Cub2k22Body_CL() : CubTankHull_CL(CubVehicleModels::kType2k22Hull, false) {}

CubBoundingBox Cub2k22Body_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-310, -310, 620, 620, 111, 434);
}

void Cub2k22Body_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                            const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  GunSide = 0;
  MissileHoldOff = 0;
  MissilesLeft = 4;
  SmokeCharges = 1;
  BobPitchPhase = BobRollPhase = 0;
  SetHitPoints(150);
  DrawDistance = 56000;
  FadeBand = 6000;
  DetailDistance = 56000;
  EngagementRange = 60000;
  SetStateFlags(kAbilityWalk | kAbilityFire);
  // The third range grows with skill: skill 6 gives (6 + 24) * 500 = 15000.
  SetSensorRanges(40000, 300, (static_cast<std::uint32_t>(SkillLevel) + 24) * 500);
  SetAimJoints(11, 1);
  SetSlopeLimits(0.35, 0.35);
  CubTankTactics::SetName(this, "AAA");
  HudCategory = 1;
  ++System->Director.EnemyAliveCount;
  AddModelQuads();
}

void Cub2k22Body_CL::Update() {
  // Rocking in every scene, then the joints, all before the driver, so the
  // radar turns even while the vehicle is frozen.
  CubWalker::TiltWithBob(this, BobPitchPhase, BobRollPhase);
  if (CubJointManager_CL* joints = GetJointManager()) {
    // Joint 11 is the one SetAimJoints names, so copying its angles makes joint 12 follow the aim.
    joints->SetJointAngles(12, joints->GetJointAngles(11));
    joints->AddJointAngles(13, CubAngles{0, 1000, 0});
  }
  if (MoveState == kStateStand && SkillLevel >= 9 && SmokeCharges > 0) {
    // The two rolls are separate: a 0 out of 100 counts under a missile warning, and if that
    // fails, a 0 out of 200 counts while the vehicle is aimed at.
    const bool warned = GetRand(100) == 0 && MissileWarning == 1;
    if (warned || (GetRand(200) == 0 && AimedAt == 1)) SmokeCharge();
  }
  CubGameObject_CL::Update();
}

void Cub2k22Body_CL::SmokeCharge() {
  --SmokeCharges;
  CubObjBase_CL* turret = PartAt(1);
  // The turret's heading is added to the hull's; without a turret part the hull heading serves
  // alone.
  const std::int32_t h = (turret ? turret->GetWorldAngles().heading : 0) + Angles.heading;
  const CubAngles facing{0, h, 0};
  // Forward is negative z, so the pair stands 3000 ahead and 1700 to either side, the two screens
  // turned 4500 in opposite directions.
  const CubPose ahead = Turned(0, -3000, facing);
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(R::kSmokeScreen, Plus(Plus(Pose, ahead), Turned(-1700, 0, facing)),
                       CubAngles{0, h + 4500, 0}, 0);
  factory.CreateObject(R::kSmokeScreen, Plus(Plus(Pose, ahead), Turned(1700, 0, facing)),
                       CubAngles{0, h - 4500, 0}, 0);
  SoundHere(kSmokeSound, 0, CubPose{}, 36000, 50000, 255);
}

void Cub2k22Body_CL::ReviewTactic(CubAiSituation* sit) {
  const CubWaypoint* w = RouteList;
  if (!w) return;
  // Both abilities come back on each review with a route, so the vehicle can drive again once the
  // current point is no longer a stop within reach.
  SetStateFlags(kAbilityWalk | kAbilityFire);
  if (w->kind == kStopPoint &&
      static_cast<std::int64_t>(w->radius) >= Hypot2D(w->x - Pose.x, w->z - Pose.z)) {
    // Halted on its stop point: it only shoots.
    StateCountdown = 0;
    sit->tactic = kTacticHold;
    SetStateFlags(kAbilityFire);
  }
}

std::int32_t Cub2k22Body_CL::GunDelay(std::int32_t skill) {
  // The result is cut to a whole number: skill 1 gives 6, skill 5 gives 3.6 and so 3, and skill 11
  // gives 0.
  return static_cast<std::int32_t>((11 - skill) * 3 / 10.0 * 2);
}

// False means no shot and leaves *fire_delay unwritten, but a refusal over range comes after
// GunSide, and a running MissileHoldOff, have already changed.
bool Cub2k22Body_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  CubObjBase_CL* target = sit->target;
  if (!target) return false;
  if (System->ObjectManager.CheckLineOfSight(Pose, target->GetPose()) != 255) return false;

  // The barrels take turns from here on, whether or not a shot leaves.
  std::int32_t path = 12;
  if (GunSide == 1) {
    GunSide = 0;
    path = 11;
  } else {
    GunSide = 1;
  }
  CubObjBase_CL* barrel = PartAt(path);
  const CubPose muzzle = barrel ? barrel->GetPointWorld(kMuzzlePoint) : Pose;
  // The direction comes from the gun at path 11 for both barrels, which Update keeps in step; the
  // muzzle position is what follows GunSide.
  CubObjBase_CL* first_gun = PartAt(11);
  CubAngles angles = first_gun ? first_gun->GetWorldAngles() : CubAngles{};
  angles.pitch += Angles.pitch;
  angles.heading += Angles.heading;
  const CubPose start = Plus(muzzle, Turned(0, -450, angles));
  // The hold-off counts Fire calls that have a target in clear view, not frames.
  if (MissileHoldOff > 0) --MissileHoldOff;

  const std::int32_t skill = CubObjBase_CL::GetSkillLevel();
  const std::uint32_t d = sit->targetDistance;
  // The last digit of the id spreads the distances at which missiles begin: id 50 starts at 20000,
  // id 57 at 34000.
  const std::uint32_t missile_from = 20000 + 2000 * static_cast<std::uint32_t>(ObjectId % 10);
  const bool missile = MissileHoldOff == 0 && d >= missile_from &&
                       (target->AirFlag == 1 || skill >= 6) && MissilesLeft > 0;
  CubObjectFactory_CL& factory = System->ObjectFactory;
  // A missile once chosen rules out the guns for this call; its reach is (skill + 6) * 5000, so
  // 60000 at skill 6.
  if (missile) {
    // Out of missile range the guns do not stand in.
    if (d > static_cast<std::uint32_t>((skill + 6) * 5000)) return false;
    --MissilesLeft;
    // Counted down in later Fire calls: skill 6 gives 6 * 5 / 11 * 15 = 40.9, stored as 40, and
    // skill 11 gives 75.
    MissileHoldOff = static_cast<std::uint8_t>(skill * 5 / 11.0 * 15);
    // dynamic_cast gives null for a null or unsuitable object, so speed and target are set just on
    // a real one.
    if (auto* m = dynamic_cast<CubGameObject_CL*>(factory.CreateObject(kMissile, start, angles, 0))) {
      m->ForwardSpeed = ForwardSpeed;
      m->TargetId = target->ObjectId;
    }
    CubPose motion;
    motion.z = ForwardSpeed;
    Sound(kMissileSound, 0, muzzle, angles, motion, 16000, 100000, 255);
  } else {
    if (d > EngagementRange) return false;
    if (target->AirFlag == 1 && target->GetTypeId() == kFastJet) {
      // Lead the fast jet by its last frame's motion.
      const CubPose back = target->GetFrameDisplacement();
      // One frame of lead for each full 1500 of distance: at 30000 k is 20, so a displacement of
      // -50 in x moves the aim point by +1000.
      const std::int32_t k = static_cast<std::int32_t>(d / 1500);
      CubPose aim = target->GetPose();
      aim.x -= back.x * k;
      aim.y -= back.y * k;
      aim.z -= back.z * k;
      const CubAngles to = FacingAngles(muzzle, aim);
      // The lead turns the shot by at most 800 on either axis, so it stays close to where the gun
      // points.
      angles.pitch += std::clamp(AngleDiff(angles.pitch, to.pitch), -800, 800);
      angles.heading += std::clamp(AngleDiff(angles.heading, to.heading), -800, 800);
    }
    AimCorrection(static_cast<std::uint8_t>(skill), kShell, &angles, static_cast<std::int32_t>(d));
    factory.CreateObject(R::kMuzzleFlash, muzzle, angles, 0);
    if (auto* shell = dynamic_cast<CubBullet02_CL*>(factory.CreateObject(kShell, start, angles, 0))) {
      shell->State.extraForward = ForwardSpeed;
      shell->State.extraSide = LateralSpeed;
      shell->State.drift = VerticalSpeed;
    }
    Sound(kGunSound, 0, muzzle, angles, Velocity(), 16000, 144000, 255);
  }
  *fire_delay = target->GetTypeId() == kFastJet ? 1 : GunDelay(skill);
  return true;
}

void Cub2k22Body_CL::UpdateStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  SoundHere(R::kDriveLoop, 2, Velocity(), 36000, 0, 255);
  if (!IsRemoved()) {
    SoundHere(R::kIdleLoop, 1, Velocity(), 36000, 16000, 255);
    SoundHere(kRadarLoop, 1, Velocity(), 36000, 30000, 255);
  }
  // Zero phases give the next TiltWithBob a fresh start, so the bob does not carry over from
  // driving.
  BobPitchPhase = BobRollPhase = 0;
}

void Cub2k22Body_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  ForwardSpeed = std::min(ForwardSpeed + 40, 100);
  if (sit->target && sit->tactic != 0) *countdown = 10;
  if (Age % 5 == 0) System->ObjectFactory.CreateObject(R::kDust, Pose, Angles, 0);
  // The roll phase runs at twice the pitch phase, and the random extra on some steps breaks the
  // regular rhythm.
  BobPitchPhase += 30;
  BobRollPhase += 60;
  if (GetRand(10) <= 2) {
    BobPitchPhase += 60;
    BobRollPhase += 20;
  }
  if (IsRemoved()) return;
  SoundHere(R::kIdleLoop, 1, Velocity(), 36000, 20000, 255);
  SoundHere(R::kDriveLoop, 1, Velocity(), 36000, 40000, 255);
  SoundHere(kRadarLoop, 1, Velocity(), 36000, 30000, 255);
}

void Cub2k22Body_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                std::int32_t owner_type) {
  R::DyingFlash(this);
  SoundHere(R::kIdleLoop, 2, Velocity(), 36000, 0, 255);
  SoundHere(R::kDriveLoop, 2, Velocity(), 36000, 0, 255);
  SoundHere(kRadarLoop, 2, Velocity(), 36000, 30000, 255);
  *dying_countdown = 7;
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::Armoured);
}

void Cub2k22Body_CL::DyingStep(std::int32_t* /*dying_countdown*/) { R::TankDyingStep(this); }

void Cub2k22Body_CL::FinishDying() {
  R::TankFinishDying(this);
  // The radar loop's number is local to this source and is not handed to the shared tank routine,
  // so it is dealt with here.
  SoundHere(kRadarLoop, 2, CubPose{}, 36000, 30000, 255);
}

void Cub2k22Body_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                  std::int32_t* turn_limit) {
  R::ChooseTacticByRange(this, sit, mode, turn_limit);
}

void Cub2k22Body_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                  std::int32_t* yaw_step, std::int32_t* up_limit,
                                  std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 100;
  *yaw_step = 700;
  *up_limit = 3000;
  *down_limit = 500;
  *yaw_limit = 12000;
}

void Cub2k22Body_CL::PhysicsStep(CubAiSituation* /*sit*/) { CubWalker::GroundPhysicsStep(this); }

std::int32_t Cub2k22Body_CL::GetSpeedCap() { return CubWalker::SpeedCap100(); }
