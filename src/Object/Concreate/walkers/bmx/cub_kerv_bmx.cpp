/*
 * Drives a walker that stands, walks and dashes, and fires single shells from a gun part while the
 * body part sets the direction. Walking and dashing both run through Stride with their own speed
 * caps and dust timing; the caps follow Age, but dust and footsteps follow the joint manager's
 * motion clock, so they stay in step with the animation. Fire takes its muzzle and angles from the
 * parts, corrects the aim, creates the flash and shell, and last picks the delay to the next shot.
 */
#include "Object/Concreate/walkers/bmx/cub_kerv_bmx.h"

#include <algorithm>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"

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

using CubWalker::PartAt;

}  // namespace

void CubKervBmx_CL::BuildModel(std::uint8_t /*far_flag*/) {
  CubWalker::BuildWalkerRootModel(this, Points);
}

void CubKervBmx_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                           const int* texture_table) {
  CubWalker::WalkerInit3d(this, Points, system, pose, angles, texture_table,
                          {225, kFireRange, 35000, 2000, 15000, 1500, kBody, 0.4, 0.4});
  LookAroundOn = 1;
  CubWalker::SetName(this, "KERV");
  HudCategory = 1;
}

CubBoundingBox CubKervBmx_CL::GetBoundingBox() {
  return CubWalker::TwoFootBox(this, kGroundPoint, 300, 900);
}

void CubKervBmx_CL::EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::EnterMotion(this, kStandMotion);
}

void CubKervBmx_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::EnterMotion(this, kWalkMotion);
}

void CubKervBmx_CL::EnterDash(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  CubWalker::EnterMotionOnGround(this, countdown, kDashMotion);
}

void CubKervBmx_CL::Stride(CubAiSituation* sit, std::int32_t* countdown, std::int32_t step,
                           std::int32_t cap, std::uint32_t dust_every, std::uint32_t dust_at) {
  // The walk's step of 40 is never below its cap, so a walk reaches 20 or 40 at once. A dash has
  // to build up toward 100 over several frames.
  ForwardSpeed = std::min(ForwardSpeed + step, cap);
  if (sit->tactic != kTacticHold && (sit->target || sit->tactic == kTacticRoute)) *countdown = 10;
  CubJointManager_CL* joints = GetJointManager();
  // Without a joint manager the clock stays 0, which matches neither the footstep nor the walk's
  // dust test, but does match the dash's.
  const std::uint32_t clock = joints ? joints->GetMotionClock() : 0;
  // dust_every is a divisor here, so callers must pass a nonzero value.
  if (std::int64_t{Pose.distance} < std::int64_t{DrawDistance} && clock % dust_every == dust_at) {
    CubPose at = Pose;
    at.y += 525;
    System->ObjectFactory.CreateObject(kDust, at, Angles, 0);
  }
  // Sounds at clock 10, 25, 40 and so on. The walk's dust falls on the same frames; the dash's
  // comes at every multiple of 10, so it meets a footstep once in 30.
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

void CubKervBmx_CL::FinishDying() { CubWalker::FinalBlast(this, 1162, 20, 20, true); }

void CubKervBmx_CL::DyingStep(std::int32_t* dying_countdown) {
  CubWalker::DyingStep(this, *dying_countdown);
}

void CubKervBmx_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                 std::int32_t* turn_limit) {
  CubWalker::ChooseTacticByBands(this, sit, mode, turn_limit, 100, 20000, 5, 45);
}

void CubKervBmx_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                 std::int32_t* yaw_step, std::int32_t* up_limit,
                                 std::int32_t* down_limit, std::int32_t* yaw_limit) {
  CubWalker::SetAimLimits({20, 300, 2500, 1500, 11000}, pitch_step, yaw_step, up_limit, down_limit,
                          yaw_limit);
}

// Returns false and leaves fire_delay alone when the target is out of range or out of sight. The
// delay uses integer division: skill 8 gives 15 / 10 + 1 = 2, and skill 10 gives 5 / 10 + 1 = 1.
bool CubKervBmx_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  if (sit->targetDistance > kFireRange) return false;
  // Anything but 255 counts as blocked; with no target object the line is not checked.
  if (sit->target && System->ObjectManager.CheckLineOfSight(Pose, sit->target->Pose) != 255)
    return false;
  CubObjBase_CL* gun = PartAt(this, kGun);
  // The gun gives the position and the body the direction. If either part is missing, the root's
  // pose or its angles stand in.
  const CubPose muzzle = gun ? gun->GetPointWorld(kMuzzlePoint) : Pose;
  CubObjBase_CL* body = PartAt(this, kBody);
  CubAngles a = body ? body->GetWorldAngles() : CubAngles{};
  // The body hangs from the root, so its world angles are its joint angles.
  a.pitch += Angles.pitch + 200;
  a.heading += Angles.heading;
  const std::uint8_t skill = SkillLevel;
  // Must come before the offset is rotated, so that the shell's starting point is shifted along
  // the corrected aim.
  AimCorrection(skill, kShell, &a, static_cast<std::int32_t>(sit->targetDistance));
  CubPose offset{};
  offset.z = -10;
  CubCommonCalc_CL::RotateVector(&offset, &a);
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(kMuzzleFlash, muzzle, a, 0);
  factory.CreateObject(kShell, CubWalker::Shifted(muzzle, offset), a, 0);
  CubPose v;
  GetVelocity(&v.x, &v.y, &v.z);
  CubWalker::ShotSound(this, kGunSound, muzzle, a, v, 40000);
  *fire_delay = (11 - skill) * 5 / 10 + 1;
  // The player's wingman standing idle draws fire at every chance.
  if (sit->target && sit->target->GetTypeId() == kWingman) {
    // AbilityBits is read through CubGameObject_CL, so a target that fails the cast keeps the
    // normal delay. At skill 10 that delay is already 1, and this changes nothing.
    if (auto* unit = dynamic_cast<CubGameObject_CL*>(sit->target); unit && unit->AbilityBits == 0)
      *fire_delay = 1;
  }
  return true;
}

void CubKervBmx_CL::PhysicsStep(CubAiSituation* /*sit*/) { CubWalker::GroundPhysicsStep(this); }

std::int32_t CubKervBmx_CL::GetSpeedCap() { return CubWalker::SpeedCap100(); }
