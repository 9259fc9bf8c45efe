/*
 * Drives a friendly walker whose only weapon is a stock of four missiles, mostly by handing its
 * own fields and tuned numbers to the shared CubWalker helpers. MissilesLeft ties the combat hooks
 * together: Init3d fills it, Fire spends it, and ChooseTactic and ReviewTactic switch to unarmed
 * behaviour once it reaches 0. SpeedBonus is stepped in Update and read by UpdateWalk and the
 * speed cap.
 */
#include "Object/Concreate/walkers/korat/cub_kerv_korat.h"

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_arm_wp.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"

namespace {

constexpr std::int32_t kFireRange = 85000;

using CubWalker::PartAt;

}  // namespace

void CubKervKorat_CL::BuildModel(std::uint8_t /*far_flag*/) {
  CubWalker::BuildWalkerRootModel(this, Points);
}

void CubKervKorat_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* texture_table) {
  CubWalker::WalkerInit3d(this, Points, system, pose, angles, texture_table,
                          {kHitPoints, kFireRange, 75000, 2000, 10000, 500, kBodyPath, 0.5, 1.0,
                           true});
  LookAroundOn = 1;
  CubWalker::SetName(this, "KORAT");
  MissilesLeft = kMissiles;
  // Stay here, combat patrol, pass point and smoke from the command vehicle.
  FlagWord = 163;
  LeadDivisor = 3000;
  SpeedBonus = 0;
}

void CubKervKorat_CL::Update() {
  // The bonus is stepped before the base update, so whatever that update drives already sees this
  // tick's value.
  CubWalker::PriorityRouteBonusStep(this, &SpeedBonus, kSpeedBonusMax);
  CubGameObject_CL::Update();
}

void CubKervKorat_CL::OnMessage(std::uint32_t message) { CubWalker::WalkerOnMessage(this, message); }

CubBoundingBox CubKervKorat_CL::GetBoundingBox() {
  // Relies on the sole point that the foot part keeps current; change kSolePoint together with
  // CubKervKoratFoot_CL.
  return CubWalker::TwoFootBox(this, kSolePoint, 375, 1200);
}

void CubKervKorat_CL::EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::WalkerEnterStand(this);
}

void CubKervKorat_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::WalkerEnterWalk(this);
}

void CubKervKorat_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // The same sum as in GetSpeedCap: 100 without a bonus, 150 at kSpeedBonusMax. Change both
  // together.
  CubWalker::SquadWalkStep(this, sit, countdown, 100 + SpeedBonus, 225);
}

void CubKervKorat_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                 std::int32_t owner_type) {
  CubWalker::WalkerStartDying(this, dying_countdown, owner_id, owner_type);
}

void CubKervKorat_CL::FinishDying() { CubWalker::FinalBlast(this, 498, 20, 20, true); }

void CubKervKorat_CL::DyingStep(std::int32_t* dying_countdown) {
  CubWalker::DyingStep(this, *dying_countdown);
}

void CubKervKorat_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                   std::int32_t* turn_limit) {
  *turn_limit = 200;
  if (sit->tactic == kTacticRoute) {
    *mode = 2;
    return;
  }
  const std::uint32_t d = sit->targetDistance;
  if (MissilesLeft > 0) {
    *mode = d <= 50000 ? 4 : 2;
    // Gets the mode by pointer after the distance choice, so the helper has the last word on it.
    CubWalker::HoldIfLineBlocked(this, sit, mode, 45);
    return;
  }
  // Unarmed: turn the target behind, or hold on when it is far.
  *mode = d <= 80000 ? 3 : 0;
}

void CubKervKorat_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                   std::int32_t* yaw_step, std::int32_t* up_limit,
                                   std::int32_t* down_limit, std::int32_t* yaw_limit) {
  CubWalker::SetAimLimits({20, 300, 2500, 2500, 3000}, pitch_step, yaw_step, up_limit, down_limit,
                          yaw_limit);
}

void CubKervKorat_CL::ReviewTactic(CubAiSituation* sit) {
  // At exactly 80000 this already turns to holding, while ChooseTactic would still pick mode 3
  // there.
  if (MissilesLeft == 0 && sit->tactic == kTacticEngage && sit->target &&
      sit->targetDistance >= 80000)
    sit->tactic = kTacticHold;
}

bool CubKervKorat_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  if (MissilesLeft == 0) return false;
  if (sit->targetDistance > EngagementRange) return false;
  // 255 is the one result that lets the shot go. Without a target there is no pose to look at, so
  // the check is skipped.
  if (sit->target && System->ObjectManager.CheckLineOfSight(Pose, sit->target->Pose) != 255)
    return false;
  // Upper, lower, upper, lower.
  const std::int32_t point = MissilesLeft % 2 == 0 ? CubKervKoratArmWp_CL::kUpperLaunchPoint
                                                   : CubKervKoratArmWp_CL::kLowerLaunchPoint;
  CubObjBase_CL* arm = PartAt(this, kWeaponArmPath);
  const CubPose at = arm ? arm->GetPointWorld(point) : Pose;
  CubObjBase_CL* body = PartAt(this, kBodyPath);
  CubAngles a = body ? body->GetWorldAngles() : CubAngles{};
  a.pitch += Angles.pitch;
  a.heading += Angles.heading;
  CubPose ahead;
  // The start offset lies 500 units along negative z and is turned by the firing angles before it
  // is added to the launch point.
  ahead.z = -500;
  CubCommonCalc_CL::RotateVector(&ahead, &a);
  // At a point without a target it flies unguided.
  if (CubGameObject_CL* m = CubWalker::LaunchMissile(this, CubWalker::Shifted(at, ahead), a,
                                                     sit->target ? sit->target->ObjectId : 0, at,
                                                     50000)) {
    m->OwnerId = ObjectId;
    m->OwnerType = GetTypeId();
  }
  *fire_delay = (11 - GetSkillLevel()) * 5 / 10 + 45;
  // Spent even when LaunchMissile returned null, and only after the old count chose the launch
  // point: 4 and 2 use the upper one, 3 and 1 the lower. The delay set above runs from 45 at skill
  // 10 to 50 at skill 1.
  --MissilesLeft;
  return true;
}

void CubKervKorat_CL::PhysicsStep(CubAiSituation* /*sit*/) { CubWalker::GroundPhysicsStep(this); }
