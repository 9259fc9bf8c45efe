/*
 * Runs an enemy walker that picks gun or missile afresh on each shot, while the shared CubWalker
 * helpers do the movement, damage and posture. VariantFlag decides the reported type id, flares or
 * smoke, and what the dash rule is told. TurnFollow is stepped in Update and then read by the dash
 * leg pose and the lean; LeanCounter is shared by the walk, dash and posture steps.
 */
#include "Object/Concreate/walkers/panther/cub_panther.h"

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"

namespace {

// Fire takes the shot angles from this joint, the same one that Init3d hands to WalkerInit3d.
constexpr std::uint32_t kAimJoint = 3;
constexpr std::uint32_t kBody = 1;
constexpr std::uint32_t kMissileHand = 11;
constexpr std::uint32_t kGunHand = 12;
constexpr std::int32_t kLaunchPoint = 57;
// Must match the index CubPantherHandMg_CL passes to its base, which keeps that point current.
constexpr std::int32_t kMuzzlePoint = 125;
constexpr std::int32_t kSolePoint = 6;
constexpr std::int32_t kRound = 40001;
constexpr std::int32_t kMuzzleFlash = 31009;

using CubWalker::PartAt;

CubPose PointOf(CubGameObject_CL* unit, std::uint32_t path, std::int32_t point) {
  CubObjBase_CL* part = PartAt(unit, path);
  // With no part at that path the machine's own pose stands in, so a lost hand moves the start of
  // the shot instead of ending in a null access.
  return part ? part->GetPointWorld(point) : unit->Pose;
}

}  // namespace

void CubPanther_CL::BuildModel(std::uint8_t /*far_flag*/) {
  CubWalker::BuildWalkerRootModel(this, Points);
}

void CubPanther_CL::SetMachineFlag(CubMachineFlag flag) {
  if (flag == CubMachineFlag::PantherVariant) VariantFlag = 1;
}

void CubPanther_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                           const int* texture_table) {
  CubWalker::WalkerInit3d(this, Points, system, pose, angles, texture_table,
                          {kHitPoints, kFireRange, 35000, 2500, 25000, 1500, kAimJoint});
  LookAroundOn = 1;
  MissileWait = 0;
  MissileCount = 2;
  SmokeChargePairs = 1;
  FlareCount = 3;
  FlareSequence = 0;
  TurnFollow = 0;
  LeanCounter = 0;
  // A variant mark set before this call is lost, so SetMachineFlag has to come after Init3d; until
  // then GetTypeId answers 12.
  VariantFlag = 0;
  CubWalker::SetName(this, "KERV");
  HudCategory = 2;
}

void CubPanther_CL::Update() {
  if (Age == 0) CubWalker::StartMotion(this, CubHumanoidMotion::kStand);

  // The triggers, then the drops of a running sequence; turning the legs
  // between them draws nothing, so one pass keeps the order of the draws.
  CubWalker::CubCountermeasures c;
  // Passed as pointers so that the helper works on the machine's own counts and a running flare
  // sequence carries over to the next update.
  c.smokePairs = &SmokeChargePairs;
  c.flareCount = &FlareCount;
  c.flareSequence = &FlareSequence;
  c.flares = VariantFlag != 0;
  c.skilled = SkillLevel > 6;
  // The launch heading is filled in only for a smoke carrier of skill 7 or more. It is the body's
  // heading plus the machine's own, with 0 for a missing body.
  if (c.skilled && !c.flares) {
    CubObjBase_CL* body = PartAt(this, kBody);
    c.launchHeading = (body ? body->GetWorldAngles().heading : 0) + Angles.heading;
  }
  CubWalker::Countermeasures(this, c);
  CubWalker::TurnFollowStep(this, &TurnFollow);
  // Needs the TurnFollow stepped just above, and leaves the legs alone once the hit points are
  // gone.
  if (MoveState == kStateDash && HitPoints > 0) CubWalker::DashLegPose(this, TurnFollow, true);

  CubGameObject_CL::Update();
}

void CubPanther_CL::TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) {
  CubWalker::WalkerTakeDamage(this, amount, attacker);
}

CubBoundingBox CubPanther_CL::GetBoundingBox() {
  return CubWalker::WalkerBox(this, kSolePoint, 200, 1200);
}

void CubPanther_CL::EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::WalkerEnterStand(this);
}

void CubPanther_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::WalkerEnterWalk(this);
}

void CubPanther_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  CubWalker::WalkStep(this, sit, countdown, &LeanCounter, {100, 100, true, true});
}

void CubPanther_CL::EnterDash(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  CubWalker::WalkerEnterDash(this, countdown);
}

void CubPanther_CL::ExitDash(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::ExitDash(this);
}

void CubPanther_CL::UpdateDash(CubAiSituation* sit, std::int32_t* countdown) {
  CubWalker::DashStep(this, sit, countdown, &LeanCounter, {36, 300, true, true});
}

void CubPanther_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                               std::int32_t owner_type) {
  CubWalker::WalkerStartDying(this, dying_countdown, owner_id, owner_type);
}

void CubPanther_CL::FinishDying() { CubWalker::FinalBlast(this, 597, 20, 20); }

void CubPanther_CL::DyingStep(std::int32_t* dying_countdown) {
  CubWalker::DyingStep(this, *dying_countdown);
}

void CubPanther_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                 std::int32_t* turn_limit) {
  CubWalker::WalkerChooseTactic(this, sit, mode, turn_limit);
}

void CubPanther_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                 std::int32_t* yaw_step, std::int32_t* up_limit,
                                 std::int32_t* down_limit, std::int32_t* yaw_limit) {
  CubWalker::WalkerGetAimLimits(pitch_step, yaw_step, up_limit, down_limit, yaw_limit);
}

bool CubPanther_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  // No target object, no shot: the Panther does not fire at points.
  CubObjBase_CL* target = sit->target;
  if (!target) return false;
  if (System->ObjectManager.CheckLineOfSight(Pose, target->Pose) != 255) return false;
  CubObjBase_CL* holder = PartAt(this, kAimJoint);
  CubAngles a = holder ? holder->GetWorldAngles() : CubAngles{};
  a.pitch = CubCommonCalc_CL::NormalizeAngle(a.pitch + Angles.pitch);
  // The sum of joint and machine angles can leave the normal range, so it is normalised after
  // adding; the heading also takes a fixed offset of -100.
  a.heading = CubCommonCalc_CL::NormalizeAngle(a.heading + Angles.heading - 100);
  const auto distance = static_cast<std::int32_t>(sit->targetDistance);
  const std::uint8_t skill = SkillLevel;
  AimCorrection(skill, kRound, &a, distance);
  // Refusing here, before MissileWait is touched, means that calls from out of range do not
  // shorten the wait. The aim correction has already run by then.
  if (sit->targetDistance > kFireRange) return false;

  // The wait counts the shots that got this far, not frames.
  if (MissileWait > 0) --MissileWait;
  CubObjectFactory_CL& factory = System->ObjectFactory;
  // The last digit of the object id spreads the missile threshold between machines: 0 gives 30000
  // and 6 gives 39000. From 7 on it is 40500 or more, beyond kFireRange, so those machines keep to
  // the gun.
  const std::int32_t near_distance = (ObjectId % 10 + 20) * 1500;
  if (MissileWait == 0 && distance >= near_distance && skill >= 7 && MissileCount > 0) {
    --MissileCount;
    // Skill 7 waits 120 shots and skill 10 waits 30. The skill test above also keeps the product
    // within eight bits, as skill 2 would give 270.
    MissileWait = static_cast<std::uint8_t>((11 - skill) * 30);
    const CubPose at = PointOf(this, kMissileHand, kLaunchPoint);
    CubWalker::LaunchMissile(this, at, a, target->ObjectId, at, 50000);
  } else {
    const CubPose at = PointOf(this, kGunHand, kMuzzlePoint);
    factory.CreateObject(kMuzzleFlash, at, a, 0);
    CubWalker::CarryMotion(this, factory.CreateObject(kRound, at, a, 0));
    CubPose v;
    GetVelocity(&v.x, &v.y, &v.z);
    CubWalker::ShotSound(this, 29, at, a, v, 144000);
  }
  *fire_delay = static_cast<std::int32_t>((11.0 - skill) * 2.0 / 10.0 * 6.0);
  // The delay is cut to a whole number: skill 10 gives 1.2 and so 1, skill 7 gives 4.8 and so 4.
  // It is the same for gun and missile.
  return true;
}

void CubPanther_CL::PhysicsStep(CubAiSituation* /*sit*/) { CubWalker::GroundPhysicsStep(this); }

void CubPanther_CL::ReviewTactic(CubAiSituation* sit) {
  CubWalker::DashRule(this, sit, VariantFlag != 0);
}

void CubPanther_CL::UpdatePosture(CubAiSituation* /*sit*/) {
  // Works on the same LeanCounter as WalkStep and DashStep, so a change to how one of them uses it
  // affects the other two.
  CubWalker::LeanPosture(this, &LeanCounter, TurnFollow, {20, 20, true, kGunHand});
}
