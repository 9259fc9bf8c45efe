/*
 * Runs a walker with two weapons: a gun, and a small stock of missiles for targets beyond its
 * engagement range. Update moves the speed bonus, the missile countdown and the gun's spin on
 * before the base Update. ReviewTactic corrects the aim errors against aircraft, and Fire picks
 * the weapon by distance and sets the delay to the next shot. MissilesLeft, MissileCountdown and
 * LaunchSide carry the missile state from one shot to the next.
 */
#include "Object/Concreate/walkers/type13/cub_kerv_type13.h"

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kFireRange = 50000;
constexpr std::int32_t kMissile = 40010;
constexpr std::int32_t kShell = 40001;
constexpr std::int32_t kMuzzleFlash = 31009;
constexpr std::int32_t kGunSound = 29;

using CubWalker::PartAt;

}  // namespace

void CubKervType13_CL::BuildModel(std::uint8_t /*far_flag*/) {
  // Points is a member, so the model data lives as long as the object; Init3d hands over the same
  // array.
  CubWalker::BuildWalkerRootModel(this, Points);
}

void CubKervType13_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                              const int* texture_table) {
  CubWalker::WalkerInit3d(this, Points, system, pose, angles, texture_table,
                          {kHitPoints, kFireRange, 35000, 2000, 15000, 500, kBodyPath, 0.5, 1.0,
                           true});
  CubWalker::SetName(this, "TYPE13");
  LookAroundOn = 1;
  // Stay here, combat patrol, pass point and smoke from the command vehicle.
  FlagWord = 163;
  MissilesLeft = kMissiles;
  // A countdown of 0 means that the first missile is ready at once.
  MissileCountdown = 0;
  LeadDivisor = 4500;
  SpeedBonus = 0;
  GunSpinRate = 0;
  GunSpinOn = 0;
}

void CubKervType13_CL::Update() {
  // The helper changes SpeedBonus through the pointer. The bonus then raises both the walking
  // speed in UpdateWalk and the value of GetSpeedCap.
  CubWalker::PriorityRouteBonusStep(this, &SpeedBonus, kSpeedBonusMax);
  // It stops at 0, the value Fire waits for, so missiles are at least 45 updates apart.
  if (MissileCountdown > 0) --MissileCountdown;
  if (GunSpinOn == 1) {
    // From rest the gun needs 4500 / 75 = 60 updates to reach full spin, and as many to stop
    // again.
    GunSpinRate = std::min(GunSpinRate + kSpinStep, kSpinMax);
  } else {
    GunSpinRate = std::max(GunSpinRate - kSpinStep, 0);
  }
  // The rate is added to the roll at each update, so it is the turn per frame and not an angle.
  // Fire doesn't read it: shots don't wait for the gun to spin up.
  if (JointManager) JointManager->AddJointAngles(kGunPath, CubAngles{0, 0, GunSpinRate});
  CubGameObject_CL::Update();
}

void CubKervType13_CL::OnMessage(std::uint32_t message) {
  // Message 0 is a switch, not an order to start: a second one lets the gun run down. It isn't
  // passed on to the common walker handling.
  if (message == 0) {
    GunSpinOn = GunSpinOn == 1 ? 0 : 1;
    return;
  }
  CubWalker::WalkerOnMessage(this, message);
}

CubBoundingBox CubKervType13_CL::GetBoundingBox() {
  // y grows downwards, so the larger value is the lower foot. With soles at 730 and 760 below the
  // origin the box reaches down to 760; without foot parts it keeps 100.
  std::int32_t bottom = 100;
  for (std::uint32_t foot : {211u, 221u}) {
    if (CubObjBase_CL* part = PartAt(this, foot))
      bottom = std::max(bottom, part->GetPointWorld(kSolePoint).y - Pose.y);
  }
  return CubBoundingBox::Upright(-420, -420, 840, 840, bottom, 1260);
}

void CubKervType13_CL::EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::EnterMotion(this, kStandMotion);
}

void CubKervType13_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::EnterMotion(this, kWalkMotion);
}

void CubKervType13_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // The speed is the same sum as in GetSpeedCap; change both together.
  CubWalker::SquadWalkStep(this, sit, countdown, 100 + SpeedBonus, 210);
}

void CubKervType13_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                  std::int32_t owner_type) {
  CubWalker::WalkerStartDying(this, dying_countdown, owner_id, owner_type, 3, kStandMotion);
}

void CubKervType13_CL::FinishDying() { CubWalker::FinalBlast(this, 464, 20, 20, true); }

void CubKervType13_CL::DyingStep(std::int32_t* dying_countdown) {
  CubWalker::DyingStep(this, *dying_countdown);
}

void CubKervType13_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                    std::int32_t* turn_limit) {
  CubWalker::ChooseTacticByBands(this, sit, mode, turn_limit, 200, 20000, 5, 45);
}

void CubKervType13_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                    std::int32_t* yaw_step, std::int32_t* up_limit,
                                    std::int32_t* down_limit, std::int32_t* yaw_limit) {
  CubWalker::SetAimLimits({200, 300, 3500, 1500, 8000}, pitch_step, yaw_step, up_limit, down_limit,
                          yaw_limit);
}

void CubKervType13_CL::ReviewTactic(CubAiSituation* sit) {
  // The base review runs first, and its errors stand unless an engaged, living machine has an
  // aircraft as its target.
  CubGameObject_CL::ReviewTactic(sit);
  if (HitPoints == 0 || sit->tactic != kTacticEngage || !sit->target || sit->target->AirFlag != 1)
    return;
  // Lead an aircraft by a frame of its motion per 4000 of distance.
  const std::int32_t k = Distance3D(Pose, sit->target->Pose) / 4000;
  // k is a whole number: below 4000 it is 0 and the target's own position is used, while at 12000
  // three frames of displacement are applied.
  const CubPose m = sit->target->GetFrameDisplacement();
  CubPose led = sit->target->Pose;
  led.x -= m.x * k;
  led.y -= m.y * k;
  led.z -= m.z * k;
  const CubAngles dir = FacingAngles(Pose, led);
  // Only the two errors are replaced. The target isn't touched, because the led position is a
  // copy.
  sit->pitchError = AngleDiff(sit->aimPitch, dir.pitch);
  sit->yawError = AngleDiff(sit->aimHeading, dir.heading);
}

bool CubKervType13_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  const std::uint32_t distance = sit->targetDistance;
  // With an EngagementRange of 50000, the gun alone serves up to 50000, missiles come in from
  // there to 100000, and beyond that nothing is fired.
  if (distance > 2u * EngagementRange) {
    *fire_delay = 15;
    return false;
  }
  // 255 is taken as a clear line. Without a target there is nothing to test, and the shot goes
  // ahead.
  if (sit->target && System->ObjectManager.CheckLineOfSight(Pose, sit->target->Pose) != 255) {
    *fire_delay = 15;
    return false;
  }
  CubObjectFactory_CL& factory = System->ObjectFactory;
  CubObjBase_CL* body = PartAt(this, kBodyPath);
  const auto range = static_cast<std::int32_t>(distance);
  // When no missile is left or the countdown is still running, a far target isn't given up:
  // control falls through to the gun.
  if (distance > EngagementRange && MissilesLeft > 0 && MissileCountdown == 0) {
    // The body's angles are added to the machine's own. Without a body part they count as zero,
    // and the missile simply follows the machine.
    CubAngles a = body ? body->GetWorldAngles() : CubAngles{};
    a.pitch += Angles.pitch;
    a.heading += Angles.heading;
    CubPose offset;
    offset.x = LaunchSide * 420;
    offset.z = -489;
    // The offset is turned before AimCorrection changes the angles, so the correction alters the
    // flight direction but not the launch point.
    CubCommonCalc_CL::RotateVector(&offset, &a);
    const CubPose at = CubWalker::Shifted(Pose, offset);
    AimCorrection(GetSkillLevel(), kMissile, &a, range);
    // A launch without a target passes id 0. The result may be null, so the owner is set only on a
    // real missile.
    if (CubGameObject_CL* m = CubWalker::LaunchMissile(
            this, at, a, sit->target ? sit->target->ObjectId : 0, at, 100000)) {
      m->OwnerId = ObjectId;
      m->OwnerType = GetTypeId();
    }
    --MissilesLeft;
    MissileCountdown = kMissileInterval;
    // The flip from 1 to -1 mirrors the next offset from x = 420 to x = -420. The running
    // countdown sends a shot that follows directly to the gun.
    LaunchSide = static_cast<std::int8_t>(-LaunchSide);
    *fire_delay = 0;
    return true;
  }
  CubObjBase_CL* gun = PartAt(this, kGunPath);
  // Without a gun part the shot starts from the machine's own position.
  const CubPose muzzle = gun ? gun->GetPointWorld(kMuzzlePoint) : Pose;
  CubAngles a = body ? body->GetWorldAngles() : CubAngles{};
  AimCorrection(GetSkillLevel(), kShell, &a, range);
  // Subtracting 50 centres the random spread about zero, separately for pitch and heading.
  a.pitch += Angles.pitch + GetRand(100) - 50;
  a.heading += Angles.heading + GetRand(100) - 50;
  CubPose offset;
  // The offset is turned by the final angles, spread included, so the round starts 10 along its
  // own path while the flash stays at the muzzle.
  offset.z = -10;
  CubCommonCalc_CL::RotateVector(&offset, &a);
  factory.CreateObject(kMuzzleFlash, muzzle, a, 0);
  CubObjBase_CL* round = factory.CreateObject(kShell, CubWalker::Shifted(muzzle, offset), a, 0);
  CubWalker::CarryMotion(this, round);
  if (round) {
    round->OwnerId = ObjectId;
    round->OwnerType = GetTypeId();
  }
  CubPose v;
  GetVelocity(&v.x, &v.y, &v.z);
  CubWalker::ShotSound(this, kGunSound, muzzle, a, v, 180000);
  *fire_delay = (11 - GetSkillLevel()) * 5 / 10 + 1;
  // Whole-number division makes the delay above 6 at skill 1 and 1 at skill 10. Against aircraft
  // it is dropped altogether.
  if (sit->target && sit->target->AirFlag == 1) *fire_delay = 0;
  return true;
}

void CubKervType13_CL::PhysicsStep(CubAiSituation* /*sit*/) { CubWalker::GroundPhysicsStep(this); }
