/*
 * Runs a walking gun machine by handing movement, damage and dying to the shared CubWalker
 * routines and adding its own motions, numbers, tactics and gunnery. ChooseTactic picks a mode
 * from the target's distance and aspect, and Fire turns the current aim into a shot. The upper
 * machine turns as one on the aim joint, so the direction comes from that joint while the muzzle
 * comes from an arm. HeavyGunFlag decides the arm, the round, the sound and the reload.
 */
#include "Object/Concreate/walkers/valiant/cub_valiant.h"

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/weapons/cub_bullet07.h"
#include "Object/Concreate/weapons/cub_bullet08.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"

namespace {

constexpr std::uint32_t kBody = 1;  // the aim joint: the whole upper machine turns
constexpr std::uint32_t kLeftArm = 12;
constexpr std::uint32_t kRightArm = 13;
constexpr std::int32_t kSolePoint = 30;
constexpr std::int32_t kMuzzleFlash = 31009;
constexpr std::int32_t kGunSmoke = 31010;

using CubWalker::PartAt;

}  // namespace

void CubValiant_CL::BuildModel(std::uint8_t /*far_flag*/) {
  CubWalker::BuildWalkerRootModel(this, Points);
}

// Flags other than ValiantVariant are ignored, and nothing here but Init3d goes back to the light
// gun.
void CubValiant_CL::SetMachineFlag(CubMachineFlag flag) {
  if (flag == CubMachineFlag::ValiantVariant) HeavyGunFlag = 1;
}

void CubValiant_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                           const int* texture_table) {
  CubWalker::WalkerInit3d(this, Points, system, pose, angles, texture_table,
                          {kHitPoints, kFireRange, 77000, 1800, 5000, 1500, kBody});
  LookAroundOn = 1;
  // This clears a flag set earlier, so SetMachineFlag has to run after Init3d or the heavy gun is
  // lost.
  HeavyGunFlag = 0;
  CubWalker::SetName(this, "KERV");
  HudCategory = 1;
}

void CubValiant_CL::Update() {
  // The stand motion starts ahead of the base update, so the first frame already has a motion to
  // work with.
  if (Age == 0) CubWalker::StartMotion(this, CubHumanoidMotion::kStand);
  CubGameObject_CL::Update();
}

void CubValiant_CL::TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) {
  CubWalker::WalkerTakeDamage(this, amount, attacker);
}

CubBoundingBox CubValiant_CL::GetBoundingBox() {
  return CubWalker::WalkerBox(this, kSolePoint, 100, 1100);
}

void CubValiant_CL::EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::WalkerEnterStand(this);
}

void CubValiant_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::EnterMotion(this, kWalkMotion);
}

void CubValiant_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // The shared step takes a lean by pointer; here it gets a zero that is dropped when the call
  // ends.
  std::uint32_t no_lean = 0;
  CubWalker::WalkStep(this, sit, countdown, &no_lean, {90, 100, false, false});
}

void CubValiant_CL::EnterDash(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  CubWalker::EnterMotionOnGround(this, countdown, kDashMotion);
}

void CubValiant_CL::ExitDash(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::ExitDash(this);
}

void CubValiant_CL::UpdateDash(CubAiSituation* sit, std::int32_t* countdown) {
  std::uint32_t no_lean = 0;
  CubWalker::DashStep(this, sit, countdown, &no_lean, {36, 250, false, false});
}

void CubValiant_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                               std::int32_t owner_type) {
  CubWalker::WalkerStartDying(this, dying_countdown, owner_id, owner_type);
}

void CubValiant_CL::FinishDying() { CubWalker::FinalBlast(this, 498, 15, 5); }

void CubValiant_CL::DyingStep(std::int32_t* dying_countdown) {
  CubWalker::DyingStep(this, *dying_countdown);
}

void CubValiant_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                 std::int32_t* turn_limit) {
  *turn_limit = 200;
  // A route returns early, so the hold for a blocked line at the end is not applied to it.
  if (sit->tactic == kTacticRoute) {
    *mode = 2;
    return;
  }
  // It keeps its distance: turn away from a target that comes close.
  if (sit->targetDistance > 40000) {
    *mode = 2;
  } else if (sit->targetDistance <= 10000) {
    *mode = 3;
  } else {
    *mode = sit->targetAspect <= 3000 ? 2 : 4;
  }
  // This gets the chosen mode by pointer and can overrule it, so it must follow the distance
  // bands. Those give 4 for a target at 25000 with aspect 4500, but 3 at exactly 10000, whatever
  // the aspect.
  CubWalker::HoldIfLineBlocked(this, sit, mode, 15);
}

void CubValiant_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                 std::int32_t* yaw_step, std::int32_t* up_limit,
                                 std::int32_t* down_limit, std::int32_t* yaw_limit) {
  CubWalker::SetAimLimits({50, 250, 2500, 1500, 9500}, pitch_step, yaw_step, up_limit, down_limit,
                          yaw_limit);
}

// False leaves fire_delay as the caller had it; true means it was written, even if no round left
// the gun.
bool CubValiant_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  // Past the sight check this is false only when there is no target. The shot then needs a
  // distance below (ObjectId % 10 + 20) * 1500: 30000 for an id ending in 0, 43500 for one ending
  // in 9.
  bool in_sight = false;
  if (sit->target) {
    if (System->ObjectManager.CheckLineOfSight(Pose, sit->target->Pose) != 255) return false;
    in_sight = true;
  }
  // Reload also depends on this choice: the heavy gun waits 11 at skill 1 and 6 at skill 6, the
  // light one 35 and 20.
  const bool heavy = HeavyGunFlag != 0;
  CubObjBase_CL* body = PartAt(this, kBody);
  CubAngles a = body ? body->GetWorldAngles() : CubAngles{};
  // Angles are in hundredths of a degree, so the heading offset is 0.6 degrees, to opposite sides
  // for the two arms. The sums can leave the normal range and are wrapped again.
  a.pitch = CubCommonCalc_CL::NormalizeAngle(a.pitch + Angles.pitch + (heavy ? 30 : -10));
  a.heading = CubCommonCalc_CL::NormalizeAngle(a.heading + Angles.heading + (heavy ? 60 : -60));
  const auto distance = static_cast<std::int32_t>(sit->targetDistance);
  const std::uint8_t skill = SkillLevel;
  AimCorrection(skill, heavy ? 40001 : 40000, &a, distance);
  CubPose offset{};
  offset.z = -450;
  // Rotated only after the aim correction, so the shift of 450 follows the final firing direction.
  CubCommonCalc_CL::RotateVector(&offset, &a);
  if (sit->targetDistance > kFireRange) return false;
  *fire_delay = 0;
  // A point beyond the near distance: aimed, nothing fired, tried again next frame.
  if (!(distance < (ObjectId % 10 + 20) * 1500 || in_sight)) return true;

  CubObjBase_CL* arm = PartAt(this, heavy ? kLeftArm : kRightArm);
  // The two barrels of the heavy gun take turns by the parity of the age.
  const std::int32_t point = heavy ? (Age % 2 == 0 ? 60 : 65) : 44;
  // Without the arm the shot still goes off, from the machine's own position.
  const CubPose at = arm ? arm->GetPointWorld(point) : Pose;
  const CubPose muzzle = CubWalker::Shifted(at, offset);
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(kMuzzleFlash, muzzle, a, 0);
  if (heavy) {
    CubObjBase_CL* round = factory.CreateObject(40008, muzzle, a, 0);
    // The round takes over the machine's three speeds. If the factory returns nothing or another
    // type, the cast gives null and the reload still applies.
    if (auto* b = dynamic_cast<CubBullet08_CL*>(round)) {
      b->State.drift = VerticalSpeed;
      b->State.extraForward = ForwardSpeed;
      b->State.extraSide = LateralSpeed;
    }
    *fire_delay = 12 - skill;
  } else {
    factory.CreateObject(kGunSmoke, muzzle, a, 0);
    CubObjBase_CL* round = factory.CreateObject(40007, muzzle, a, 0);
    if (auto* b = dynamic_cast<CubBullet07_CL*>(round)) {
      b->Steps.fallSpeed = VerticalSpeed;
      b->Steps.extraForward = ForwardSpeed;
      b->Steps.extraSide = LateralSpeed;
    }
    *fire_delay = static_cast<std::int32_t>((11.0 - skill) / 10.0 * 30.0 + 5.0);
  }
  CubPose v;
  GetVelocity(&v.x, &v.y, &v.z);
  // The sound comes from the arm's muzzle point, not from the shifted position where the round
  // appears.
  CubWalker::ShotSound(this, heavy ? 94 : 93, at, a, v, 180000);
  return true;
}

void CubValiant_CL::PhysicsStep(CubAiSituation* /*sit*/) { CubWalker::GroundPhysicsStep(this); }

std::int32_t CubValiant_CL::GetSpeedCap() { return CubWalker::SpeedCap250(); }
