/*
 * Drives a walking machine by passing its driver hooks on to shared CubWalker routines, along with
 * this machine's own numbers and counters. Update brings TurnFollow up to date, and the dash leg
 * pose and UpdatePosture read it. The walk, dash and posture steps work on one LeanCounter, so a
 * change made in one carries into the others. VariantFlag switches the countermeasures to flares
 * and is also handed to the dash rule. Init3d has to run before SetMachineFlag, because it clears
 * that flag.
 */
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16.h"

#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"

namespace {

constexpr std::uint32_t kAimJoint = 3;
constexpr std::uint32_t kGunHand = 131;
constexpr std::int32_t kMuzzlePoint = 92;
constexpr std::int32_t kSolePoint = 34;

}  // namespace

void CubKervM16_CL::BuildModel(std::uint8_t /*far_flag*/) {
  CubWalker::BuildWalkerRootModel(this, Points);
}

void CubKervM16_CL::SetMachineFlag(CubMachineFlag flag) {
  // Other flags are ignored, and once set the variant stays until Init3d runs again.
  if (flag == CubMachineFlag::M16Variant) VariantFlag = 1;
}

void CubKervM16_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                           const int* texture_table) {
  CubWalker::WalkerInit3d(this, Points, system, pose, angles, texture_table,
                          {kHitPoints, 50000, 119000, 1500, 10000, 500, kAimJoint});
  LookAroundOn = 1;
  SmokeChargePairs = 1;
  // Flares are loaded whether or not this is the variant, since the flag is set only after this
  // point; Update decides whether they may be used.
  FlareCount = kFlares;
  FlareSequence = 0;
  TurnFollow = 0;
  LeanCounter = 0;
  VariantFlag = 0;
  CubWalker::SetName(this, "KERV");
  HudCategory = 2;
}

void CubKervM16_CL::Update() {
  if (Age == 0) CubWalker::StartMotion(this, CubHumanoidMotion::kStand);
  CubWalker::TurnFollowStep(this, &TurnFollow);
  // This comes after the turn-follow step so that the legs get this update's value, and a machine
  // without hit points is no longer posed.
  if (MoveState == kStateDash && HitPoints > 0) CubWalker::DashLegPose(this, TurnFollow, false);

  CubWalker::CubCountermeasures c;
  // The counters go in by address because c is rebuilt on every update, so what is spent must be
  // kept in the fields.
  c.smokePairs = &SmokeChargePairs;
  c.flareCount = &FlareCount;
  c.flareSequence = &FlareSequence;
  c.flares = VariantFlag != 0;
  // Skill 7 is the lowest that counts as skilled.
  c.skilled = SkillLevel > 6;
  // The charges go out ahead of the gun hand, turned with the machine.
  if (c.skilled && !c.flares && JointManager) {
    const CubJointNode* hand = JointManager->FindJoint(kGunHand);
    // Without a hand or its part, h stays 0 and the launch heading is simply the machine's own.
    const std::int32_t h = hand && hand->part ? hand->part->GetWorldAngles().heading : 0;
    c.launchHeading = h + Angles.heading;
  }
  CubWalker::Countermeasures(this, c);

  CubGameObject_CL::Update();
}

void CubKervM16_CL::TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) {
  CubWalker::WalkerTakeDamage(this, amount, attacker);
}

CubBoundingBox CubKervM16_CL::GetBoundingBox() {
  return CubWalker::WalkerBox(this, kSolePoint, 100, 1100);
}

void CubKervM16_CL::EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::WalkerEnterStand(this);
}

void CubKervM16_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::WalkerEnterWalk(this);
}

void CubKervM16_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  CubWalker::WalkStep(this, sit, countdown, &LeanCounter, {100, 100, true, true});
}

void CubKervM16_CL::EnterDash(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  CubWalker::WalkerEnterDash(this, countdown);
}

void CubKervM16_CL::ExitDash(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::ExitDash(this);
}

void CubKervM16_CL::UpdateDash(CubAiSituation* sit, std::int32_t* countdown) {
  CubWalker::DashStep(this, sit, countdown, &LeanCounter, {36, 250, true, true});
}

void CubKervM16_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                               std::int32_t owner_type) {
  CubWalker::WalkerStartDying(this, dying_countdown, owner_id, owner_type);
}

void CubKervM16_CL::FinishDying() { CubWalker::FinalBlast(this, 664, 15, 5); }

void CubKervM16_CL::DyingStep(std::int32_t* dying_countdown) {
  CubWalker::DyingStep(this, *dying_countdown);
}

void CubKervM16_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                 std::int32_t* turn_limit) {
  CubWalker::WalkerChooseTactic(this, sit, mode, turn_limit);
}

void CubKervM16_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                 std::int32_t* yaw_step, std::int32_t* up_limit,
                                 std::int32_t* down_limit, std::int32_t* yaw_limit) {
  CubWalker::WalkerGetAimLimits(pitch_step, yaw_step, up_limit, down_limit, yaw_limit);
}

bool CubKervM16_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  CubWalker::CubGunRow gun;
  gun.aimPath = kAimJoint;
  gun.pitchOffset = -100;
  gun.headingOffset = -60;
  gun.ballistic = 40000;
  gun.gunPath = kGunHand;
  gun.muzzlePoint = kMuzzlePoint;
  gun.blastMoves = true;
  gun.round = 40000;
  gun.sound = 28;
  gun.skill = SkillLevel;
  // The reload shrinks by 21 for each skill level: skill 1 gives 10 * 2 / 10 * 105 = 210, skill 6
  // gives 105. It would reach 0 at skill 11, so the formula relies on lower skills.
  gun.reload = static_cast<std::int32_t>((11.0 - SkillLevel) * 2.0 / 10.0 * 105.0);
  return CubWalker::FirePattern(this, sit, fire_delay, gun);
}

void CubKervM16_CL::PhysicsStep(CubAiSituation* /*sit*/) { CubWalker::GroundPhysicsStep(this); }

void CubKervM16_CL::ReviewTactic(CubAiSituation* sit) {
  CubWalker::DashRule(this, sit, VariantFlag != 0);
}

void CubKervM16_CL::UpdatePosture(CubAiSituation* /*sit*/) {
  // The posture gets LeanCounter by address but TurnFollow only by value, so it can't alter the
  // turn that Update tracks.
  CubWalker::LeanPosture(this, &LeanCounter, TurnFollow, {14, 20, false, 13});
}

std::int32_t CubKervM16_CL::GetSpeedCap() { return CubWalker::SpeedCap250(); }
