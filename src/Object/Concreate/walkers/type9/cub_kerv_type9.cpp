/*
 * Sets up and steers a walker mostly by handing its own figures and counters to the common
 * CubWalker steps. Update refreshes the speed bonus, the countermeasures and the turn value before
 * the base Update. Walking and dashing share LeanCounter, which UpdatePosture uses together with
 * TurnFollow to lean the body. Fire describes the gun in a row of data and leaves the shooting
 * itself to FirePattern.
 */
#include "Object/Concreate/walkers/type9/cub_kerv_type9.h"

#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"

namespace {

constexpr std::uint32_t kAimJoint = 3;
constexpr std::uint32_t kBody = 1;
constexpr std::uint32_t kGunHand = 131;
constexpr std::int32_t kMuzzlePoint = 44;
constexpr std::int32_t kSolePoint = 19;
constexpr std::int32_t kFireRange = 80000;

}  // namespace

void CubKervType9_CL::BuildModel(std::uint8_t /*far_flag*/) {
  // The points belong to the object, and Init3d passes the same array again.
  CubWalker::BuildWalkerRootModel(this, Points);
}

void CubKervType9_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* texture_table) {
  CubWalker::CubWalkerSetup setup{kHitPoints, kFireRange, 70000, 3000, 20000, 1500, kAimJoint};
  // The flag has to be set before WalkerInit3d, which receives the finished setup.
  setup.friendly = true;
  CubWalker::WalkerInit3d(this, Points, system, pose, angles, texture_table, setup);
  // These fields are written after the common set-up, so their values are the ones that stand when
  // Init3d returns, apart from what SetName does.
  LookAroundOn = 1;
  SmokeChargePairs = 1;
  TurnFollow = 0;
  LeanCounter = 0;
  SpeedBonus = 0;
  CubWalker::SetName(this, "TYPE-9");
  HudCategory = 1;
  // Bit 0x20 puts it in the player's squad; any bit lets it sweep its aim.
  FlagWord = 175;
  LeadDivisor = 3500;
}

void CubKervType9_CL::Update() {
  // The bonus is written through the pointer and read again by UpdateWalk, UpdateDash and
  // GetSpeedCap.
  CubWalker::PriorityRouteBonusStep(this, &SpeedBonus, kSpeedBonusMax);
  if (Age == 0) CubWalker::StartMotion(this, CubHumanoidMotion::kStand);

  CubWalker::CubCountermeasures c;
  // The pointer ties the stock to this object, so pairs that the helper uses up stay used up in
  // later frames.
  c.smokePairs = &SmokeChargePairs;
  c.smokeInAnyState = true;
  // Skill 7 is the lowest that counts as skilled.
  c.skilled = GetSkillLevel() > 6;
  // The launch heading is worked out only for a skilled machine with a joint tree; otherwise the
  // field keeps its default.
  if (c.skilled && JointManager) {
    const CubJointNode* body = JointManager->FindJoint(kBody);
    // The joint may be missing, or may have no part on it. Both cases count as a turn of 0, which
    // leaves the machine's own heading.
    const std::int32_t h = body && body->part ? body->part->GetWorldAngles().heading : 0;
    // The body's turn is added to the machine's: 3000 on top of 9000 gives 12000. The sum isn't
    // normalised here.
    c.launchHeading = h + Angles.heading;
  }
  CubWalker::Countermeasures(this, c);
  // TurnFollow is kept between frames; UpdatePosture gets its latest value.
  CubWalker::TurnFollowStep(this, &TurnFollow);

  CubGameObject_CL::Update();
}

void CubKervType9_CL::OnMessage(std::uint32_t message) { CubWalker::WalkerOnMessage(this, message); }

void CubKervType9_CL::TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) {
  CubWalker::WalkerTakeDamage(this, amount, attacker);
}

CubBoundingBox CubKervType9_CL::GetBoundingBox() {
  return CubWalker::WalkerBox(this, kSolePoint, 100, 1100);
}

void CubKervType9_CL::EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::WalkerEnterStand(this);
}

void CubKervType9_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::WalkerEnterWalk(this);
}

void CubKervType9_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // The walk and the dash take the same counter, so the lean carries over when the state changes.
  CubWalker::WalkStep(this, sit, countdown, &LeanCounter, {90, 100 + SpeedBonus, false, true});
}

void CubKervType9_CL::EnterDash(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  CubWalker::WalkerEnterDash(this, countdown);
}

void CubKervType9_CL::ExitDash(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::ExitDash(this);
}

void CubKervType9_CL::UpdateDash(CubAiSituation* sit, std::int32_t* countdown) {
  // The top speed equals the value of GetSpeedCap, 250 without a bonus and 300 with a full one;
  // keep the two sums alike.
  CubWalker::DashStep(this, sit, countdown, &LeanCounter, {36, 250 + SpeedBonus, false, true});
}

void CubKervType9_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                 std::int32_t owner_type) {
  // A lost Type-9 is reported as a combat vehicle (class 2).
  CubWalker::WalkerStartDying(this, dying_countdown, owner_id, owner_type, 2);
}

void CubKervType9_CL::FinishDying() { CubWalker::FinalBlast(this, 498, 15, 5); }

void CubKervType9_CL::DyingStep(std::int32_t* dying_countdown) {
  // Only the value of the countdown is handed on, so the caller's counter can't change here.
  CubWalker::DyingStep(this, *dying_countdown);
}

void CubKervType9_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                   std::int32_t* turn_limit) {
  CubWalker::WalkerChooseTactic(this, sit, mode, turn_limit);
}

void CubKervType9_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                   std::int32_t* yaw_step, std::int32_t* up_limit,
                                   std::int32_t* down_limit, std::int32_t* yaw_limit) {
  CubWalker::WalkerGetAimLimits(pitch_step, yaw_step, up_limit, down_limit, yaw_limit);
}

bool CubKervType9_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  // The row is built afresh for each call, so the skill and the reload time follow a change of
  // skill at once.
  CubWalker::CubGunRow gun;
  gun.aimPath = kAimJoint;
  gun.pitchOffset = -100;
  gun.headingOffset = -60;
  gun.ballistic = 40000;
  // Aiming and firing use different joints: the aim is read at joint 3, but the round leaves from
  // point 44 of the part at 131.
  gun.gunPath = kGunHand;
  gun.muzzlePoint = kMuzzlePoint;
  // The round and the ballistic entry carry the same number; a change of ammunition has to touch
  // both.
  gun.round = 40000;
  gun.roundOwned = true;
  gun.ownerType = kTypeId;
  gun.sound = 28;
  // Its near distance is its whole fire range: a point attack fires anywhere in it.
  gun.nearDistance = kFireRange;
  // A squad machine fights at full skill on a priority route.
  gun.skill = GetSkillLevel();
  // The skill must already be in the row. Skill 1 gives 10 * 1.7 / 10 * 105 = 178.5, cut to 178,
  // and skill 10 gives 17.85, cut to 17. The arithmetic stays in floating point until the cast, so
  // only the end result is cut.
  gun.reload = static_cast<std::int32_t>((11.0 - gun.skill) * 1.7 / 10.0 * 105.0);
  return CubWalker::FirePattern(this, sit, fire_delay, gun);
}

void CubKervType9_CL::PhysicsStep(CubAiSituation* /*sit*/) { CubWalker::GroundPhysicsStep(this); }

void CubKervType9_CL::UpdatePosture(CubAiSituation* /*sit*/) {
  // LeanCounter goes in by pointer and can be changed by the posture step, while TurnFollow is
  // only read.
  CubWalker::LeanPosture(this, &LeanCounter, TurnFollow, {30, 30, true, 13});
}
