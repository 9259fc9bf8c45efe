#include "Object/Concreate/walkers/korat/cub_kerv_korat.h"

#include <cstring>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_arm_wp.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kFireRange = 85000;
constexpr std::uint8_t kCommandVehicle = 3;
constexpr std::int32_t kMissile = 40010;
constexpr std::int32_t kDust = 31006;
constexpr std::int32_t kFootstep = 62;
constexpr std::int32_t kMissileSound = 33;

CubObjBase_CL* PartAt(CubGameObject_CL* unit, std::uint32_t path) {
  CubJointManager_CL* j = unit->GetJointManager();
  const CubJointNode* node = j ? j->FindJoint(path) : nullptr;
  return node ? node->part : nullptr;
}

}  // namespace

void CubKervKorat_CL::BuildModel(std::uint8_t /*far_flag*/) {
  CubWalker::BuildWalkerRootModel(this, Points);
}

void CubKervKorat_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* texture_table) {
  CubWalker::BuildWalkerRootModel(this, Points);
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(kHitPoints);
  DrawDistance = 56000;
  FadeBand = 6000;
  DetailDistance = 56000;
  EngagementRange = kFireRange;
  SetStateFlags(34);
  SetSensorRanges(75000, 2000, (GetSkillLevel() + 20u) * 500u);
  SetAimJoints(kBodyPath, kBodyPath);
  SetSlopeLimits(0.5, 1.0);
  ++System->Director.FriendlyAliveCount;
  LookAroundOn = 1;
  std::memset(Name, 0, sizeof Name);
  std::strncpy(Name, "KORAT", sizeof Name - 1);
  MissilesLeft = kMissiles;
  // Stay here, combat patrol, pass point and smoke from the command vehicle.
  FlagWord = 163;
  LeadDivisor = 3000;
  SpeedBonus = 0;
}

void CubKervKorat_CL::Update() {
  const bool priority_route = RouteList && RouteList->sequence >= 254 && System &&
                              System->Director.MachineKind == kCommandVehicle;
  if (priority_route) {
    if (SpeedBonus < kSpeedBonusMax) SpeedBonus += 2;
  } else if (SpeedBonus > 0) {
    SpeedBonus -= 2;
  }
  CubGameObject_CL::Update();
}

void CubKervKorat_CL::OnMessage(std::uint32_t message) { CubWalker::WalkerOnMessage(this, message); }

CubBoundingBox CubKervKorat_CL::GetBoundingBox() {
  std::int32_t bottom = 0;
  bool any = false;
  for (std::uint32_t foot : {2111u, 2211u}) {
    if (CubObjBase_CL* part = PartAt(this, foot)) {
      const std::int32_t y = part->GetPointWorld(kSolePoint).y - Pose.y;
      bottom = any ? std::max(bottom, y) : y;
      any = true;
    }
  }
  // A sole less than 100 below the position puts the bottom at 200.
  if (bottom < 100) bottom = 200;
  return CubBoundingBox::Upright(-375, -375, 750, 750, bottom, 1200);
}

void CubKervKorat_CL::EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::WalkerEnterStand(this);
}

void CubKervKorat_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::WalkerEnterWalk(this);
}

void CubKervKorat_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  std::int32_t cap = 100 + SpeedBonus;
  if (Age % 5 == 0) cap /= 2;
  ForwardSpeed = std::min(ForwardSpeed + 40, cap);
  if ((sit->target && sit->tactic != kTacticHold) || sit->tactic == kTacticRoute) *countdown = 10;
  const std::uint32_t clock = JointManager ? JointManager->GetMotionClock() : 0;
  if (OnGround && std::int64_t{Pose.distance} < std::int64_t{DrawDistance} && clock % 15 == 10) {
    CubPose at = Pose;
    at.y += 225;
    System->ObjectFactory.CreateObject(kDust, at, Angles, 0);
  }
  if (clock % 7 == 0) CubWalker::SoundAtSelf(this, kFootstep, 0, 36000, 50000, 255);
}

void CubKervKorat_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                 std::int32_t owner_type) {
  CubWalker::WalkerStartDying(this, dying_countdown, owner_id, owner_type);
}

void CubKervKorat_CL::FinishDying() { CubWalker::FinalBlast(this, 498, 20, 20); }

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
    if (!IsLineClear(sit) && GetRand(20) == 0) {
      *mode = 1;
      TacticHoldCountdown = 45;
    }
    return;
  }
  // Unarmed: turn the target behind, or hold on when it is far.
  *mode = d <= 80000 ? 3 : 0;
}

void CubKervKorat_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                   std::int32_t* yaw_step, std::int32_t* up_limit,
                                   std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 20;
  *yaw_step = 300;
  *up_limit = 2500;
  *down_limit = 2500;
  *yaw_limit = 3000;
}

void CubKervKorat_CL::ReviewTactic(CubAiSituation* sit) {
  if (MissilesLeft == 0 && sit->tactic == kTacticEngage && sit->target &&
      sit->targetDistance >= 80000)
    sit->tactic = kTacticHold;
}

bool CubKervKorat_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  if (MissilesLeft == 0) return false;
  if (sit->targetDistance > EngagementRange) return false;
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
  ahead.z = -500;
  CubCommonCalc_CL::RotateVector(&ahead, &a);
  CubPose missile_at = at;
  missile_at.x += ahead.x;
  missile_at.y += ahead.y;
  missile_at.z += ahead.z;
  CubObjBase_CL* missile = System->ObjectFactory.CreateObject(kMissile, missile_at, a, 0);
  if (auto* m = dynamic_cast<CubGameObject_CL*>(missile)) {
    m->ForwardSpeed = ForwardSpeed;
    // At a point without a target it flies unguided.
    m->TargetId = sit->target ? sit->target->ObjectId : 0;
    m->OwnerId = ObjectId;
    m->OwnerType = GetTypeId();
  }
  CubSoundRequest s;
  s.sound = kMissileSound;
  s.source = at;
  s.angles = a;
  s.velocity.z = ForwardSpeed;
  s.coneHalfAngle = 16000;
  s.audibleDistance = 50000;
  s.sender = ObjectId;
  s.volume = 255;
  System->SoundManager.PlaySeAt(s);
  *fire_delay = (11 - GetSkillLevel()) * 5 / 10 + 45;
  --MissilesLeft;
  return true;
}

void CubKervKorat_CL::PhysicsStep(CubAiSituation* /*sit*/) { CubWalker::GroundPhysicsStep(this); }
