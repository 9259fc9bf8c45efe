/*
 * Runs a unit's frame. Update fills a fresh CubAiSituation in the Driver steps, and the state
 * machine, movement, steering, aiming and firing then work from it. OnCollide leaves its findings
 * in OnGround, Blocked and EvadeCountdown, which the following Update uses. Walking, jumping,
 * firing and dying are hooks with plain base bodies. OnDestroyed starts DyingCountdown, and the
 * unit is removed when that runs out.
 */
#include "Object/cub_game_object.h"

#include <cstdint>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_shooter.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"

namespace {

constexpr std::int32_t kCcvType82Unit = 6;
constexpr std::int32_t kWingmanUnit = 9998;
constexpr std::uint8_t kCcvMachineKind = 3;

}  // namespace

// ---- settings ----

void CubGameObject_CL::SetStateFlags(std::uint32_t bits) {
  // The tests must stay in this order, because each one builds on the bit set before it: jump
  // alone ends up with dash, walk and steer as well.
  if (bits & kAbilityJump) bits |= kAbilityDash;
  if (bits & kAbilityDash) bits |= kAbilityWalk;
  if (bits & kAbilityWalk) bits |= kAbilitySteer;
  if (bits & kAbilityFire) bits |= kAbilityAim;
  AbilityBits = bits;
}

void CubGameObject_CL::SetSensorRanges(std::uint32_t cone_range, std::uint32_t cone_half_angle,
                                       std::uint32_t all_round_range) {
  ConeRange = cone_range;
  ConeHalfAngle = cone_half_angle;
  AllRoundRange = all_round_range;
}

void CubGameObject_CL::SetAimJoints(std::int32_t pitch_joint, std::int32_t yaw_joint) {
  PitchJoint = pitch_joint;
  YawJoint = yaw_joint;
}

void CubGameObject_CL::SetSlopeLimits(double first_ratio, double second_ratio) {
  FirstSlopeRatio = first_ratio;
  SecondSlopeRatio = second_ratio;
}

void CubGameObject_CL::GetVelocity(std::int32_t* lateral, std::int32_t* vertical,
                                   std::int32_t* forward) const {
  *lateral = LateralSpeed;
  *vertical = VerticalSpeed;
  *forward = ForwardSpeed;
}

void CubGameObject_CL::SetAttackTarget(const CubPose& point, std::int32_t frames) {
  AttackPoint[0] = point.x;
  AttackPoint[1] = point.y;
  AttackPoint[2] = point.z;
  AttackPointCountdown = frames;
}

// ---- base hook bodies ----

void CubGameObject_CL::UpdateWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  // PhysicsStep takes 5 off before this adds 10, so the net gain is 5 a pass. At the top, 60 drops
  // to 55, rises to 65 and is cut back to 60.
  ForwardSpeed += 10;
  if (ForwardSpeed > 60) ForwardSpeed = 60;
}

void CubGameObject_CL::UpdateDash(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  ForwardSpeed += 10;
  if (ForwardSpeed > 120) ForwardSpeed = 120;
}

void CubGameObject_CL::EnterJump(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  // Negative is upwards.
  VerticalSpeed = -200;
}

void CubGameObject_CL::UpdateJump(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  // Offsets part of the 20 that PhysicsStep adds: a jump goes from -200 to -180 and then to -192,
  // losing only 8 a pass.
  VerticalSpeed -= 12;
  if (VerticalSpeed < -200) VerticalSpeed = -200;
}

// An override must leave the countdown above 0, since Update calls RunDyingCountdown only while it
// is not 0.
void CubGameObject_CL::StartDying(std::int32_t* dying_countdown, std::int32_t /*owner_id*/,
                                  std::int32_t /*owner_type*/) {
  *dying_countdown = 15;
}

void CubGameObject_CL::ChooseTactic(CubAiSituation* /*sit*/, std::uint8_t* mode,
                                    std::int32_t* turn_limit) {
  *mode = 2;
  *turn_limit = 100;
}

// Angles are in hundredths of a degree, so these are steps of 1 degree and limits of 30 up, 30
// down and 120 in yaw.
void CubGameObject_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                    std::int32_t* yaw_step, std::int32_t* up_limit,
                                    std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 100;
  *yaw_step = 100;
  *up_limit = 3000;
  *down_limit = 3000;
  *yaw_limit = 12000;
}

bool CubGameObject_CL::Fire(CubAiSituation* /*sit*/, std::int32_t* fire_delay) {
  *fire_delay = 45;
  return false;
}

void CubGameObject_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  // Friction only brakes forward motion; a unit backing up keeps its speed.
  if (LateralSpeed > 0) LateralSpeed = LateralSpeed > 5 ? LateralSpeed - 5 : 0;
  if (ForwardSpeed > 0) ForwardSpeed = ForwardSpeed > 5 ? ForwardSpeed - 5 : 0;
  // Gravity also acts on a standing unit; OnCollide sets the speed back to 0 for as long as
  // something supports it.
  VerticalSpeed += 20;
  if (VerticalSpeed > 400) VerticalSpeed = 400;
}

// ---- queries ----

std::uint8_t CubGameObject_CL::GetSkillLevel() {
  // Squad orders of the command vehicle are carried out at full skill.
  if (RouteList && RouteList->sequence >= 254 && System &&
      System->Director.MachineKind == kCcvMachineKind)
    return 10;
  return SkillLevel;
}

// Adds the pitch of one joint and the heading of the other to the body's angles. A joint number of
// 0, or a joint without a part, leaves the body's angle as it is.
CubAngles CubGameObject_CL::GetAimAngles() {
  CubAngles a = Angles;
  if (JointManager) {
    if (PitchJoint != 0) {
      const CubJointNode* node = JointManager->FindJoint(static_cast<std::uint32_t>(PitchJoint));
      if (node && node->part) a.pitch += node->part->GetWorldAngles().pitch;
    }
    if (YawJoint != 0) {
      const CubJointNode* node = JointManager->FindJoint(static_cast<std::uint32_t>(YawJoint));
      if (node && node->part) a.heading += node->part->GetWorldAngles().heading;
    }
  }
  return a;
}

CubAngles CubGameObject_CL::GetSightAngles() { return GetAimAngles(); }

void CubGameObject_CL::OnMessage(std::uint32_t message) {
  if (message == kFreezeMessage) {
    Frozen = 1;
    // This reaches beyond Update: without the walk bit OnCollide no longer makes the unit back
    // off, and TakeDamage sends no report for a wingman.
    AbilityBits = 0;
    return;
  }
  if (message == kWireViewMessage) {
    System->DrawList.WireView = 1;
    return;
  }
  CubObjBase_CL::OnMessage(message);
}

// ---- the pass ----

void CubGameObject_CL::Update() {
  // A frozen unit skips the whole pass, so none of the countdowns below move either.
  if (Frozen) {
    CubObjBase_CL::Update();
    SortQuadsByDepth();
    return;
  }

  CubAiSituation sit;
  DriverBeginPass(&sit);
  DriverFindTarget(&sit);
  DriverTargetGeometry(&sit);
  DriverChooseTactic(&sit);
  ReviewTactic(&sit);
  DriverEvade(&sit);
  DriverLookAround(&sit);
  // Must come before the state machine, so that friction and gravity act first and the state's
  // hook then adds its speed and applies its limit.
  PhysicsStep(&sit);
  RunStateMachine(&sit);
  ApplySpeedCap(&sit);
  MovementStep(&sit);
  if (SideStepMemory > 0) --SideStepMemory;

  // A dying unit still falls and slides, but no longer steers, aims or fires.
  if (DyingCountdown != 0) {
    RunDyingCountdown();
  } else {
    if (AbilityBits & kAbilitySteer) SteerStep(&sit);
    if (AbilityBits & kAbilityAim) AimStep(&sit);
    FireStep(&sit);
  }

  if (AttackPointCountdown > 0) --AttackPointCountdown;
  if (EvadeCountdown > 0) --EvadeCountdown;
  UpdatePosture(&sit);
  SlopeLimited = 0;
  // Cleared after movement, so a Blocked set by a slope in MovementStep lasts only to the end of
  // this pass. The state machine sees just the one OnCollide sets between passes.
  Blocked = 0;
  AimedAt = 0;
  CubObjBase_CL::Update();
  SortQuadsByDepth();
  // Ground contact has to be earned again for each pass. Keeping the last answer lets OnCollide
  // tell a landing from standing, and lets a jump require two passes on the ground.
  WasOnGround = OnGround;
  OnGround = 0;
  MissileWarning = 0;
}

// ---- movement-state machine ----

void CubGameObject_CL::CallEnter(std::int32_t state, CubAiSituation* sit) {
  // Each hook gets the address of StateCountdown, so it can shorten or lengthen its state.
  // RunStateMachine takes 1 or less after an Enter as a refusal.
  switch (state) {
    case kStateStand: EnterStand(sit, &StateCountdown); break;
    case kStateWalk: EnterWalk(sit, &StateCountdown); break;
    case kStateDash: EnterDash(sit, &StateCountdown); break;
    case kStateJump: EnterJump(sit, &StateCountdown); break;
    default: break;
  }
}

void CubGameObject_CL::CallExit(std::int32_t state, CubAiSituation* sit) {
  switch (state) {
    case kStateStand: ExitStand(sit, &StateCountdown); break;
    case kStateWalk: ExitWalk(sit, &StateCountdown); break;
    case kStateDash: ExitDash(sit, &StateCountdown); break;
    case kStateJump: ExitJump(sit, &StateCountdown); break;
    default: break;
  }
}

void CubGameObject_CL::CallUpdate(std::int32_t state, CubAiSituation* sit) {
  switch (state) {
    case kStateStand: UpdateStand(sit, &StateCountdown); break;
    case kStateWalk: UpdateWalk(sit, &StateCountdown); break;
    case kStateDash: UpdateDash(sit, &StateCountdown); break;
    case kStateJump: UpdateJump(sit, &StateCountdown); break;
    default: break;
  }
}

// Engaging and airborne units are free of the route's speed cap.
bool CubGameObject_CL::IsCapped(const CubAiSituation* sit) const {
  return RouteList && RouteList->speedCapFlag == 1 && sit->tactic != kTacticEngage &&
         AirFlag == 0;
}

void CubGameObject_CL::RunStateMachine(CubAiSituation* sit) {
  if (DyingCountdown != 0) {
    // The state's Exit runs once; after that the countdown stays 0.
    if (StateCountdown != 0) CallExit(MoveState, sit);
    StateCountdown = 0;
    return;
  }
  // A unit whose countdown is 0 waits one pass; the next one brings the 1 down to 0 and chooses a
  // state.
  if (StateCountdown == 0) {
    StateCountdown = 1;
    return;
  }
  // A countdown of 15 gives 14 passes of the state's Update hook, and the pass that reaches 0
  // chooses again. Setting it to 1 therefore ends the state in the next pass.
  if (--StateCountdown > 0) {
    CallUpdate(MoveState, sit);
    if (MoveState == kStateJump) {
      JumpRequest = 0;
      if (OnGround) StateCountdown = 1;
    } else if (JumpRequest ||
               (WasOnGround && Blocked && (AbilityBits & kAbilityJump))) {
      // A unit that can jump and is blocked on the ground asks for a jump by itself. The request
      // has to be stored, because the choice falls in the next pass, when Blocked may be gone.
      StateCountdown = 1;
      JumpRequest = 1;
    }
    return;
  }

  std::int32_t next = kStateStand;
  switch (sit->tactic) {
    case kTacticHold:
      if (GetSkillLevel() >= 8 && EvadeCountdown == 0 && RouteList && RouteList->kind == 1 &&
          sit->target && sit->targetDistance < EngagementRange)
        next = kStateWalk;
      break;
    case kTacticEngage:
    case kTacticRoute:
      // A request that cannot be met yet is kept and tried again at the next choice.
      if (JumpRequest && OnGround && WasOnGround) {
        next = kStateJump;
        JumpRequest = 0;
      } else if ((AbilityBits & kAbilityDash) && !IsCapped(sit)) {
        // A capped unit walks instead, since ApplySpeedCap limits only the walking state.
        next = kStateDash;
      } else if (AbilityBits & kAbilityWalk) {
        next = kStateWalk;
      }
      break;
    case kTacticEvade:
      if (AbilityBits & kAbilityWalk) next = kStateWalk;
      break;
    default:
      break;
  }
  // Staying in the same state just renews it, without running Exit or Enter.
  StateCountdown = 15;
  if (next == MoveState) return;
  CallExit(MoveState, sit);
  // Set again because Exit may have changed it; the test below must see only what Enter did.
  StateCountdown = 15;
  CallEnter(next, sit);
  if (StateCountdown <= 1) {
    // Refused: the old state stays although its Exit has run.
    StateCountdown = 1;
    return;
  }
  MoveState = next;
}

// Trims what the walk hook has just added: with a cap of 40, friction gives 35, the hook 45, and
// this brings it back to 40.
void CubGameObject_CL::ApplySpeedCap(CubAiSituation* sit) {
  if (!RouteList || RouteList->speedCapFlag != 1 || sit->tactic == kTacticEngage ||
      MoveState != kStateWalk || AirFlag != 0)
    return;
  const std::int32_t cap = RouteList->speedCap;
  if (GetSpeedCap() <= cap) return;
  if (ForwardSpeed > cap) ForwardSpeed = cap;
  if (ForwardSpeed < -cap) ForwardSpeed = -cap;
}

// ---- movement step ----

void CubGameObject_CL::MovementStep(CubAiSituation* sit) {
  // Backing away after a collision runs the forward speed in reverse.
  const bool reversed = EvadeCountdown >= 31 && EvadeCountdown <= 67;
  // EvadeCountdown starts at 75 and falls by one a pass, so the unit runs on for 8 passes and then
  // backs away for 37, from 67 to 31. The sign is restored at the end, because friction and the
  // hooks expect the forward value.
  if (reversed) ForwardSpeed = -ForwardSpeed;

  CubPose motion;
  motion.x = LateralSpeed;
  motion.z = -ForwardSpeed;
  CubAngles turn = Angles;
  CubCommonCalc_CL::RotateVector(&motion, &turn);
  // Added after the rotation, so that gravity pulls straight down even when the body is tilted.
  motion.y += VerticalSpeed;

  // Without a ground object there is no slope to meet.
  CubGround_CL* ground = OnGround && System ? System->ObjectManager.GetGround() : nullptr;
  if (ground) {
    // Wrapped as MoveBy wraps the step: a scripted position may sit at the edge of the range.
    const std::int32_t ahead =
        ground->HeightAt(CubWrap(std::int64_t{Pose.x} + motion.x),
                         CubWrap(std::int64_t{Pose.y} + motion.y),
                         CubWrap(std::int64_t{Pose.z} + motion.z));
    const std::int32_t here = ground->HeightAt(Pose.x, Pose.y, Pose.z);
    // A smaller y is higher ground, so only climbing is tested. Moving 60 while rising 30 gives a
    // ratio of 0.5.
    if (ahead < here) {
      const double rise = std::abs(static_cast<double>(ahead) - static_cast<double>(here));
      const double ratio = rise / static_cast<double>(Hypot2D(LateralSpeed, ForwardSpeed));
      if (ratio >= SecondSlopeRatio) {
        Blocked = 1;
        LateralSpeed = ForwardSpeed = 0;
        motion.x = motion.z = 0;
      } else if (ratio >= FirstSlopeRatio) {
        SlopeLimited = 1;
        // A dash is broken off at once instead of waiting for the countdown. The speeds are zeroed
        // after EnterWalk, so any speed it sets is dropped.
        if (MoveState == kStateDash) {
          ExitDash(sit, &StateCountdown);
          EnterWalk(sit, &StateCountdown);
          MoveState = kStateWalk;
          LateralSpeed = ForwardSpeed = 0;
          motion.x = motion.z = 0;
        }
      }
    }
  }
  MoveBy(motion);

  if (reversed) ForwardSpeed = -ForwardSpeed;
}

// ---- collision response ----

void CubGameObject_CL::OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose /*push*/) {
  switch (side) {
    case 1:  // resting on top of something
      // A rising unit ignores the support below it, or the contact would cancel a jump as it
      // starts.
      if (VerticalSpeed < 0) return;
      if (WasOnGround) {
        StartOfFramePose.y = 0;
      } else if (VerticalSpeed >= 100 || MoveState == kStateJump) {
        // A fall from rest needs five passes of gravity to reach 100, so a small drop makes no
        // landing unless the unit was jumping.
        OnLanding();
      }
      VerticalSpeed = 0;
      OnGround = 1;
      return;
    case 4: {  // contact ahead
      if (!other) return;
      const CubBoundingBox own = GetBoundingBox();
      const CubBoundingBox theirs = other->GetBoundingBox();
      const std::int64_t own_bottom = static_cast<std::int64_t>(Pose.y) + own.yBottom;
      const std::int64_t their_top =
          static_cast<std::int64_t>(other->Pose.y) + theirs.yBottom - theirs.height;
      const std::int64_t gap = own_bottom - their_top;
      // Up is negative, so a positive gap means the other's top lies above this unit's feet. Feet
      // at 0 against a top at -300 give 300, low enough to climb.
      bool step_up = own.height >= 900 && gap <= 400 && gap >= -400;
      if (step_up && System && System->LogicVersion >= 105 && other->StackedFlag) step_up = false;
      if (step_up) {
        StructureContactAge = 0;
        // Each contact lifts the unit by 75, so a step of 300 takes several contacts.
        Pose.y = CubWrap(std::int64_t{Pose.y} - 75);
        if (VerticalSpeed >= 0) OnGround = 1;
        return;
      }
      if (ForwardSpeed > 0 && AirFlag == 0 && System &&
          System->Director.GetState() >= CubSceneState::Mission &&
          (AbilityBits & kAbilityWalk)) {
        Blocked = 1;
        if (!(AbilityBits & kAbilityDash) && other->GetCollisionClass() == kCollisionUnit &&
            EvadeCountdown == 0) {
          // Starts the backing away that MovementStep carries out. A countdown already running is
          // not restarted.
          EvadeCountdown = 75;
          SideStepCountdown = 75;
        }
      }
      return;
    }
    case 5:  // contact behind: stop backing into it
      // 30 lies just below the range MovementStep reverses, so backing stops while the rest of the
      // countdown runs on.
      if (EvadeCountdown > 30) EvadeCountdown = 30;
      return;
    default:
      return;
  }
}

// ---- damage and dying ----

void CubGameObject_CL::TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) {
  TargetId = 0;
  // Turn towards where the shot came from.
  if (attacker) SetWaypointAhead(attacker->Angles.heading + 18000);
  CubObjBase_CL::TakeDamage(amount, attacker);

  // Each hit renews LastHitAge, so steady fire brings one report. Of hits at ages 100, 500 and 900
  // only the first is due, because the gaps are 400.
  const bool report_due = LastHitAge == -1 ||
                          static_cast<std::int64_t>(Age) - LastHitAge > 450;
  CubObjBase_CL* player = System->ObjectManager.GetPlayer();
  if (report_due && Side == 0 && player && player != this && player->IsInputEnabled() &&
      GetCollisionClass() != kCollisionStructure) {
    const bool by_player = attacker && CubIsOwnedProjectile(attacker->GetTypeId()) &&
                           attacker->OwnerId == player->ObjectId;
    const std::int32_t type = GetTypeId();
    std::int32_t message = 0;
    if (type == kCcvType82Unit) {
      message = by_player ? 20 : 18;
    } else if (type == kWingmanUnit) {
      // A wingman without abilities stays silent here and does not fall through to the general
      // message below.
      if (AbilityBits != 0) message = by_player ? 49 : 47;
    } else if (System->ObjectManager.CommandVehicleFlag == 1) {
      message = by_player ? 22 : 24;
    }
    if (message != 0) System->SoundManager.QueueRadioMessage(message, ObjectId, 0, 0);
  }
  LastHitAge = static_cast<std::int32_t>(Age);
}

void CubGameObject_CL::OnDestroyed(CubObjBase_CL* attacker) {
  const CubShooter shooter = CubShooterOf(attacker);
  DyingCountdown = 0;
  StartDying(&DyingCountdown, shooter.id, shooter.type);

  if (Side != 0 || !System) return;
  // The command vehicle marks every fallen friend on its map.
  if (CubPlayerCcvType82_CL* ccv = CubCcvOf(System->ObjectManager.GetPlayer()))
    ccv->AddMapMark(CubPose{Pose.x, 0, Pose.z}, CubPlayerCcvType82_CL::kLossMark);
}

void CubGameObject_CL::RunDyingCountdown() {
  --DyingCountdown;
  // The hook sees the lowered value, 14 down to 0 for the base 15, and may change it. It must not
  // take it below 0, since only exactly 0 finishes the unit.
  DyingStep(&DyingCountdown);
  if (DyingCountdown == 0) {
    FinishDying();
    Remove();
  }
}
