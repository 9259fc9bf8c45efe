/*
 * Drives the walker's root: its walk, its fall, its aim limits and its fire, with much of the work
 * handed to shared walker helpers. Part 1 supplies the aim angles and both muzzle points, and the
 * root's own pitch and heading are added on top. Fire chooses between missiles and shells; after
 * setup its three counters change only in calls that pass the range and line-of-sight checks.
 * UpdateWalk adds the speed that PhysicsStep takes off, so the two must be tuned together.
 */
#include "Object/Concreate/walkers/autruche/cub_kerv_autruche.h"

#include <algorithm>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"

namespace {

constexpr std::uint32_t kBody = 1;  // both aim joints, both guns
constexpr std::int32_t kGunPoint = 20;  // also the missile's launch point
constexpr std::int32_t kSecondGunPoint = 62;
constexpr std::int32_t kSolePoint = 54;
constexpr std::int32_t kDust = 31006;
constexpr std::int32_t kMuzzleFlash = 31009;
constexpr std::int32_t kShell = 40001;
constexpr std::int32_t kFootstep = 62;
constexpr std::int32_t kGunSound = 29;

using CubWalker::PartAt;

}  // namespace

void CubKervAutruche_CL::BuildModel(std::uint8_t /*far_flag*/) {
  CubWalker::BuildWalkerRootModel(this, Points);
}

void CubKervAutruche_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                const int* texture_table) {
  CubWalker::WalkerInit3d(this, Points, system, pose, angles, texture_table,
                          {300, kFireRange, 35000, 2000, 15000, 1500, kBody, 0.5, 1.0});
  MissileReload = 0;
  MissileCount = 2;
  MuzzleToggle = 1;
  LookAroundOn = 1;
  CubWalker::SetName(this, "KERV");
  HudCategory = 2;
}

CubBoundingBox CubKervAutruche_CL::GetBoundingBox() {
  return CubWalker::WalkerBox(this, kSolePoint, 100, 1100);
}

void CubKervAutruche_CL::EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::EnterMotion(this, kStandMotion);
}

void CubKervAutruche_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::EnterMotion(this, kWalkMotion);
}

void CubKervAutruche_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // The cap drops to 50 on every fifth frame, which gives the walk its jerk. From 100, PhysicsStep
  // leaves 70, and the next walk update goes back to 100 or is held to 50.
  ForwardSpeed = std::min(ForwardSpeed + 100, Age % 5 == 0 ? 50 : 100);
  // Refills the countdown while there is a target or a route and the tactic is not to hold;
  // otherwise it is left as it stands.
  if (sit->tactic != kTacticHold && (sit->target || sit->tactic == kTacticRoute)) *countdown = 10;
  if (OnGround && std::int64_t{Pose.distance} < std::int64_t{DrawDistance} && Age % 6 == 0) {
    CubPose at = Pose;
    at.y += 597;
    System->ObjectFactory.CreateObject(kDust, at, Angles, 0);
  }
  if (Age % 9 == 4) CubWalker::SoundAtSelf(this, kFootstep, 0, 36000, 50000, 255);
}

void CubKervAutruche_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  // With no walk update to feed it, the speed dies in four steps: 100, 70, 40, 10, 0.
  if (ForwardSpeed > 0) ForwardSpeed = std::max(ForwardSpeed - 30, 0);
  VerticalSpeed = std::min(VerticalSpeed + 40, 800);
}

void CubKervAutruche_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                    std::int32_t owner_type) {
  // The armless tree dies in its own stand motion.
  CubWalker::WalkerStartDying(this, dying_countdown, owner_id, owner_type, 3, kStandMotion);
}

void CubKervAutruche_CL::FinishDying() { CubWalker::FinalBlast(this, 597, 15, 20, true); }

void CubKervAutruche_CL::DyingStep(std::int32_t* dying_countdown) {
  CubWalker::DyingStep(this, *dying_countdown);
}

void CubKervAutruche_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                      std::int32_t* turn_limit) {
  CubWalker::ChooseTacticByBands(this, sit, mode, turn_limit, 300, 30000, 4, 15);
}

void CubKervAutruche_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                      std::int32_t* yaw_step, std::int32_t* up_limit,
                                      std::int32_t* down_limit, std::int32_t* yaw_limit) {
  CubWalker::SetAimLimits({30, 300, 2000, 1500, 6000}, pitch_step, yaw_step, up_limit, down_limit,
                          yaw_limit);
}

// Returns false without touching fire_delay or the counters when the target is out of range or out
// of sight. A shot sets the delay from skill and truncates it: skill 5 gives 7.2, so 7, and skill
// 10 gives 1.2, so 1.
bool CubKervAutruche_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  if (sit->targetDistance > kFireRange) return false;
  // 255 is the result taken as a clear line; aiming at a point skips this check.
  if (sit->target && System->ObjectManager.CheckLineOfSight(Pose, sit->target->Pose) != 255)
    return false;
  CubObjBase_CL* body = PartAt(this, kBody);
  CubAngles a = body ? body->GetWorldAngles() : CubAngles{};
  a.pitch += Angles.pitch;
  a.heading += Angles.heading;
  CubPose offset{};
  offset.z = -450;
  CubCommonCalc_CL::RotateVector(&offset, &a);
  // Counted down before the test, and by shell shots too. At skill 10 a launch sets 150, so at
  // least 149 shells follow before the next missile.
  if (MissileReload > 0) --MissileReload;
  const std::uint8_t skill = SkillLevel;
  const auto distance = static_cast<std::int32_t>(sit->targetDistance);
  // Spreads the launch distance by id: an id ending in 3 waits for (3 + 15) * 2000 = 36000 or
  // more. Endings 6 to 9 ask for 42000 and up, past the 40000 fire range, so those units fire
  // shells only.
  const std::int32_t threshold = static_cast<std::int32_t>(ObjectId % 10 + 15) * 2000;
  CubObjectFactory_CL& factory = System->ObjectFactory;
  // A missile needs a target object to follow; aimed at a point, the guns fire.
  if (sit->target && MissileReload == 0 && distance >= threshold && skill >= 8 &&
      MissileCount > 0) {
    const CubPose launch = body ? body->GetPointWorld(kGunPoint) : Pose;
    --MissileCount;
    MissileReload = static_cast<std::uint8_t>(skill * 15);
    CubWalker::LaunchMissile(this, CubWalker::Shifted(launch, offset), a, sit->target->ObjectId,
                             launch, 50000);
  } else {
    const bool first = MuzzleToggle == 1;
    MuzzleToggle = first ? 0 : 1;
    const CubPose muzzle = body ? body->GetPointWorld(first ? kGunPoint : kSecondGunPoint) : Pose;
    // Only shells get the correction; a missile leaves on the plain body angles and carries a
    // target id. The offset was already turned by the uncorrected angles.
    AimCorrection(skill, kShell, &a, distance);
    factory.CreateObject(kMuzzleFlash, muzzle, a, 0);
    const CubPose at = CubWalker::Shifted(muzzle, offset);
    CubWalker::CarryMotion(this, factory.CreateObject(kShell, at, a, 0));
    CubPose v;
    GetVelocity(&v.x, &v.y, &v.z);
    CubWalker::ShotSound(this, kGunSound, muzzle, a, v, 144000);
  }
  *fire_delay = static_cast<std::int32_t>((11 - skill) * 2 / 10.0 * 6);
  return true;
}

std::int32_t CubKervAutruche_CL::GetSpeedCap() { return CubWalker::SpeedCap100(); }
