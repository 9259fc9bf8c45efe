/*
 * Shared behaviour of walking units, written as free functions that work on the unit passed in.
 * Countdowns, modes, turn limits and lean counters belong to the caller and come in through
 * pointers, so nothing is remembered here between calls. WalkerInit3d prepares a unit and counts
 * it as alive, tactic functions pick a move mode, step functions do one frame of speed, dust,
 * sound and posture, and FinalBlast ends with taking the unit off the count. Many branches draw
 * from GetRand, so the number and order of the draws are part of the behaviour and must survive
 * any rearrangement.
 */
#include "Object/cub_walker.h"

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/Concreate/weapons/cub_bullet01.h"
#include "Object/Concreate/weapons/cub_bullet02.h"
#include "Object/cub_game_object.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace CubWalker {

namespace {

// DashStep asks for this sound with mode 1 and ExitDash with mode 2, so both have to use the same
// number.
constexpr std::int32_t kDashLoop = 65;
constexpr std::int32_t kBlast = 31001;
constexpr std::int32_t kBlastSound = 34;
constexpr std::int32_t kDebris = 31004;
constexpr std::int32_t kShockWave = 31007;
constexpr std::int32_t kWalkDust = 31006;
constexpr std::int32_t kWalkFootstep = 62;
constexpr std::uint8_t kCommandVehicle = 3;
constexpr std::int32_t kGuidedMissile = 40010;
constexpr std::int32_t kMissileSound = 33;

}  // namespace

// Uses unit->System without a test, so the caller has to make sure it is set; SoundAt does so
// before it comes here.
void SoundAlong(CubGameObject_CL* unit, std::int32_t sound, std::uint32_t mode, const CubPose& at,
                const CubAngles& angles, const CubPose& velocity, std::int32_t cone_offset,
                std::int32_t cone_half_angle, std::uint32_t distance, std::uint32_t volume) {
  CubSoundRequest r;
  r.sound = sound;
  r.mode = mode;
  r.source = at;
  r.angles = angles;
  r.velocity = velocity;
  r.coneOffset = cone_offset;
  r.coneHalfAngle = cone_half_angle;
  r.audibleDistance = distance;
  r.sender = unit->ObjectId;
  r.volume = volume;
  unit->System->SoundManager.PlaySeAt(r);
}

void SoundAt(CubGameObject_CL* unit, std::int32_t sound, std::uint32_t mode, const CubPose& at,
             const CubPose& velocity, std::int32_t cone_offset, std::int32_t cone_half_angle,
             std::uint32_t distance, std::uint32_t volume) {
  if (!unit->System) return;
  SoundAlong(unit, sound, mode, at, unit->Angles, velocity, cone_offset, cone_half_angle, distance,
             volume);
}

void SoundAtSelf(CubGameObject_CL* unit, std::int32_t sound, std::uint32_t mode,
                 std::int32_t cone_half_angle, std::uint32_t distance, std::uint32_t volume) {
  SoundAt(unit, sound, mode, unit->Pose, CubPose{}, 0, cone_half_angle, distance, volume);
}

// Does nothing for a unit without a joint manager or a system.
void StartMotion(CubGameObject_CL* unit, std::int32_t number) {
  CubJointManager_CL* joints = unit->GetJointManager();
  if (!joints || !unit->System) return;
  joints->SetMotionScript(unit->System->Director.Executant.LoadJointScenario(number));
}

// The model offset is cleared even when StartMotion had nothing to start, so an offset left by the
// previous motion never carries over.
void EnterMotion(CubGameObject_CL* unit, std::int32_t number) {
  StartMotion(unit, number);
  unit->SetModelOffset(CubPose{});
}

// A unit in the air keeps its present motion and gets a countdown of 1 instead. Unlike
// EnterMotion, this leaves the model offset alone.
void EnterMotionOnGround(CubGameObject_CL* unit, std::int32_t* countdown, std::int32_t number) {
  if (!unit->OnGround) {
    *countdown = 1;
    return;
  }
  StartMotion(unit, number);
}

// Answers null when the joint manager, the joint or the joint's part is absent, so callers need a
// fallback.
CubObjBase_CL* PartAt(CubGameObject_CL* unit, std::uint32_t path) {
  CubJointManager_CL* j = unit->GetJointManager();
  const CubJointNode* node = j ? j->FindJoint(path) : nullptr;
  return node ? node->part : nullptr;
}

void ShotSound(CubGameObject_CL* unit, std::int32_t sound, const CubPose& at,
               const CubAngles& angles, const CubPose& velocity, std::uint32_t audible) {
  SoundAlong(unit, sound, 0, at, angles, velocity, 0, 16000, audible, 255);
}

// Only x, y and z change; the projection fields are still those of the unshifted pose.
CubPose Shifted(CubPose at, const CubPose& by) {
  at.x += by.x;
  at.y += by.y;
  at.z += by.z;
  return at;
}

// Needs unit->System. The launch sound is played whether or not a missile could be made, and the
// result may be null.
CubGameObject_CL* LaunchMissile(CubGameObject_CL* unit, const CubPose& at, const CubAngles& angles,
                                std::int32_t target_id, const CubPose& sound_at,
                                std::uint32_t audible) {
  auto* m = dynamic_cast<CubGameObject_CL*>(
      unit->System->ObjectFactory.CreateObject(kGuidedMissile, at, angles, 0));
  if (m) {
    m->ForwardSpeed = unit->ForwardSpeed;
    m->TargetId = target_id;
  }
  CubPose v;
  v.z = unit->ForwardSpeed;
  ShotSound(unit, kMissileSound, sound_at, angles, v, audible);
  return m;
}

// Hands the unit's speeds to the shell so that it starts with the motion of its carrier. A null
// shell or one of another class is left as it is.
void CarryMotion(CubGameObject_CL* unit, CubObjBase_CL* shell) {
  if (auto* b = dynamic_cast<CubBullet02_CL*>(shell)) {
    b->State.drift = unit->VerticalSpeed;
    b->State.extraForward = unit->ForwardSpeed;
    b->State.extraSide = unit->LateralSpeed;
  }
}

// The unit keeps a pointer to the two points, so they must live as long as the unit does.
void WalkerInit3d(CubGameObject_CL* unit, CubModelPoint (&points)[2], CubSystemManager_CL* system,
                  CubPose pose, CubAngles angles, const int* texture_table,
                  const CubWalkerSetup& setup) {
  // The parts hang on the root's two points from the assembly on.
  BuildWalkerRootModel(unit, points);
  unit->CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  unit->SetHitPoints(setup.hitPoints);
  unit->DrawDistance = 56000;
  unit->FadeBand = 6000;
  unit->DetailDistance = 56000;
  unit->EngagementRange = setup.fireRange;
  unit->SetStateFlags(0x22);
  // The all-round range grows with skill: 1000 per level on a base of 5000 gives 8000 at skill 3.
  unit->SetSensorRanges(setup.coneRange, setup.coneHalfAngle,
                        setup.allRoundPerSkill * unit->GetSkillLevel() + setup.allRoundBase);
  unit->SetAimJoints(setup.aimJoint, setup.aimJoint);
  unit->SetSlopeLimits(setup.slopeFirst, setup.slopeSecond);
  // FinalBlast lowers the count again, but picks it by Side: 1 for enemies, anything else for
  // friends. setup.friendly has to agree with Side or the two counts drift apart.
  CubGameDirector_CL& d = unit->System->Director;
  ++(setup.friendly ? d.FriendlyAliveCount : d.EnemyAliveCount);
}

void SetName(CubGameObject_CL* unit, const char* name) {
  // The buffer is zeroed and its last byte never written, so a name that is too long is cut but
  // still terminated.
  std::memset(unit->Name, 0, sizeof unit->Name);
  std::strncpy(unit->Name, name, sizeof unit->Name - 1);
}

// Moves the bonus by 2 per call, up on a priority route and down otherwise. With an even max and
// an even start it stays within 0 and max; an odd max is overshot by one, since 4 is below 5 and
// becomes 6.
void PriorityRouteBonusStep(CubGameObject_CL* unit, std::int32_t* bonus, std::int32_t max) {
  const bool priority_route = unit->RouteList && unit->RouteList->sequence >= 254 &&
                              unit->System && unit->System->Director.MachineKind == kCommandVehicle;
  if (priority_route) {
    if (*bonus < max) *bonus += 2;
  } else if (*bonus > 0) {
    *bonus -= 2;
  }
}

void SquadWalkStep(CubGameObject_CL* unit, CubAiSituation* sit, std::int32_t* countdown,
                   std::int32_t cap, std::int32_t dust_height) {
  // Halving the cap on every fifth frame gives a jerky stride: with a cap of 200 the speed runs
  // 100, 140, 180, 200, 200 and drops to 100 again.
  if (unit->Age % 5 == 0) cap /= 2;
  unit->ForwardSpeed = std::min(unit->ForwardSpeed + 40, cap);
  if ((sit->target && sit->tactic != CubGameObject_CL::kTacticHold) ||
      sit->tactic == CubGameObject_CL::kTacticRoute)
    *countdown = 10;
  CubJointManager_CL* joints = unit->GetJointManager();
  const std::uint32_t clock = joints ? joints->GetMotionClock() : 0;
  // Dust is tied to the motion clock and not to Age, so it comes at the same point of the stride:
  // at clock 10, 25, 40 and so on.
  if (unit->OnGround && std::int64_t{unit->Pose.distance} < std::int64_t{unit->DrawDistance} &&
      clock % 15 == 10) {
    CubPose at = unit->Pose;
    at.y += dust_height;
    unit->System->ObjectFactory.CreateObject(kWalkDust, at, unit->Angles, 0);
  }
  if (clock % 7 == 0) SoundAtSelf(unit, kWalkFootstep, 0, 36000, 50000, 255);
}

// Measures from the lower foot, which is the greater y as y grows downwards. Feet at 450 and 380
// give a bottom of 450; with no foot parts the bottom is 0 and becomes 200 below.
CubBoundingBox TwoFootBox(CubGameObject_CL* unit, std::int32_t sole_point, std::int32_t half_width,
                          std::int32_t height) {
  std::int32_t bottom = 0;
  bool any = false;
  for (std::uint32_t foot : {2111u, 2211u}) {
    if (CubObjBase_CL* part = PartAt(unit, foot)) {
      const std::int32_t y = part->GetPointWorld(sole_point).y - unit->Pose.y;
      // The first foot is taken as it is, so that the starting 0 cannot hide two feet above the
      // unit's position.
      bottom = any ? std::max(bottom, y) : y;
      any = true;
    }
  }
  // A foot lifted close to the body puts the bottom well below it, not at it.
  if (bottom < 100) bottom = 200;
  return CubBoundingBox::Upright(-half_width, -half_width, 2 * half_width, 2 * half_width, bottom,
                                 height);
}

// The random number is drawn only when the line is blocked. Swapping the two tests would draw on
// every call and shift all later random results.
void HoldIfLineBlocked(CubGameObject_CL* unit, CubAiSituation* sit, std::uint8_t* mode,
                       std::int32_t frames) {
  if (!unit->IsLineClear(sit) && GetRand(20) == 0) {
    *mode = 1;
    unit->TacticHoldCountdown = frames;
  }
}

// Picks the mode by target distance. With far at 30000, a target at 30001 gives mode 2, one at
// 30000 gives mid_mode and one at 10000 gives 6. A unit on a route returns early, so it never
// reaches the blocked-line test or its random draw.
void ChooseTacticByBands(CubGameObject_CL* unit, CubAiSituation* sit, std::uint8_t* mode,
                         std::int32_t* turn_limit, std::int32_t turn, std::uint32_t far,
                         std::uint8_t mid_mode, std::int32_t hold_frames) {
  *turn_limit = turn;
  if (sit->tactic == CubGameObject_CL::kTacticRoute) {
    *mode = 2;
    return;
  }
  if (sit->targetDistance > far) {
    *mode = 2;
  } else if (sit->targetDistance > 10000) {
    *mode = mid_mode;
  } else {
    *mode = 6;
  }
  // Comes last because it may replace the mode just chosen with 1.
  HoldIfLineBlocked(unit, sit, mode, hold_frames);
}

void SetAimLimits(const CubAimLimits& limits, std::int32_t* pitch_step, std::int32_t* yaw_step,
                  std::int32_t* up_limit, std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = limits.pitchStep;
  *yaw_step = limits.yawStep;
  *up_limit = limits.up;
  *down_limit = limits.down;
  *yaw_limit = limits.yaw;
}

// Takes the unit's dash sound up again with mode 2 and an audible distance of 0, where DashStep
// uses mode 1.
void ExitDash(CubGameObject_CL* unit) { SoundAtSelf(unit, kDashLoop, 2, 36000, 0, 255); }

// One frame of the dying phase: a blast near the unit on every fourth frame, debris at random, and
// shock waves near the end. Needs unit->System.
void DyingStep(CubGameObject_CL* unit, std::int32_t countdown) {
  CubObjectFactory_CL& factory = unit->System->ObjectFactory;
  if (unit->Age % 4 == 0) {
    CubPose at = unit->Pose;
    // Each axis has its own statement, which fixes the order of the three draws.
    at.x += GetRand(1200) - 600;
    at.y += GetRand(1200) - 600;
    at.z += GetRand(1200) - 600;
    factory.CreateObject(kBlast, at, unit->Angles, 0);
    SoundAt(unit, kBlastSound, 0, at, CubPose{}, 0, 36000, 180000, 400);
  }
  if (GetRand(5) == 1) factory.CreateObject(kDebris, unit->Pose, unit->Angles, 0);
  // Up to 7, only countdowns of 5 and 2 leave a remainder of 2, so a countdown falling by one per
  // frame gives two shock waves.
  if (countdown <= 7 && countdown % 3 == 2)
    factory.CreateOnGround(kShockWave, unit->Pose, unit->Angles);
}

// Slows forward motion by 20 without crossing 0 and leaves a backward speed as it is. The fall
// gains 40 per call, so it goes from 0 to its limit of 800 in 20 calls.
void GroundPhysicsStep(CubGameObject_CL* unit) {
  if (unit->ForwardSpeed > 0) unit->ForwardSpeed = std::max(unit->ForwardSpeed - 20, 0);
  unit->VerticalSpeed = std::min(unit->VerticalSpeed + 40, 800);
}

namespace {
// Works for both signs and stops at 0 instead of crossing it: with a step of 5, -12 becomes -7 and
// 3 becomes 0.
std::int32_t TowardsZero(std::int32_t speed, std::int32_t step) {
  if (speed > 0) return std::max(speed - step, 0);
  return std::min(speed + step, 0);
}
void CloseIn(const CubAiSituation& sit, std::int32_t limit, std::uint8_t* mode,
             std::int32_t* turn_limit) {
  *turn_limit = limit;
  *mode = (sit.tactic == 2 || sit.targetDistance <= 40000) ? 2 : 0;
}
}  // namespace

// Differs from GroundPhysicsStep in that forward and sideways speeds both decay, in either
// direction, and only by 5 per call.
void GroundPhysicsStepLateral(CubGameObject_CL* unit) {
  unit->ForwardSpeed = TowardsZero(unit->ForwardSpeed, 5);
  unit->LateralSpeed = TowardsZero(unit->LateralSpeed, 5);
  unit->VerticalSpeed = std::min(unit->VerticalSpeed + 40, 800);
}

// Uses mode 2 on tactic 2 or up to a distance of 40000, and mode 0 beyond that. No random draw is
// made, unlike in the tactic functions that end with HoldIfLineBlocked.
void ChooseTacticCloseIn(const CubAiSituation& sit, std::uint8_t* mode, std::int32_t* turn_limit) {
  CloseIn(sit, 200, mode, turn_limit);
}

// Same choice of mode as ChooseTacticCloseIn, with half the turn limit.
void ChooseTacticCloseInSlow(const CubAiSituation& sit, std::uint8_t* mode,
                             std::int32_t* turn_limit) {
  CloseIn(sit, 100, mode, turn_limit);
}

// Replaces the unit's angles by the tilt of the ground under it plus a small rocking. The heading
// is carried over, so the unit keeps facing the same way.
void TiltWithBob(CubGameObject_CL* unit, std::int32_t pitch_phase, std::int32_t roll_phase) {
  CubAngles tilt{0, unit->Angles.heading, 0};  // level when there is no ground
  if (unit->System) unit->System->CommonCalc.GetGroundTilt(unit->Pose, unit->Angles, &tilt);
  // The phase in radians rounded to single precision, its sine in single
  // precision, truncated: the rocking stays within one degree.
  auto bob = [](std::int32_t phase) {
    // The phase is in degrees: 90 gives 100, a full degree, and 45 gives 70.71, cut to 70. Double
    // precision could land on the other side of a whole number and change the result by one.
    const float radians = static_cast<float>(phase * 0.017453292);
    return static_cast<std::int32_t>(100.0f * std::sin(radians));
  };
  tilt.pitch += bob(pitch_phase);
  tilt.roll += bob(roll_phase);
  // Kept as computed, unwrapped: every reader of the angles wraps them.
  unit->Angles = tilt;
}

}  // namespace CubWalker

// ---- the humanoid walkers ----

namespace CubWalker {

namespace {

namespace Motion = CubHumanoidMotion;

constexpr std::int32_t kSmokeScreen = 40021;
constexpr std::int32_t kFlare = 33002;
constexpr std::int32_t kLaunchSound = 61;
constexpr std::int32_t kDust = 31006;
constexpr std::int32_t kFootstep = 62;
constexpr std::int32_t kMuzzleFlash = 31009;
constexpr std::int32_t kGunSmoke = 31010;
constexpr std::int32_t kMuzzleBlast = 32012;
constexpr std::int32_t kHitFlash = 31015;
constexpr std::int32_t kFlash = 32000;
constexpr std::int32_t kFireballBase = 31014;
constexpr std::int32_t kLastingFire = 33001;
constexpr std::int32_t kBigSmoke = 32001;
constexpr std::int32_t kSmokePuff = 38001;
constexpr std::int32_t kBurningFragment = 33000;
constexpr std::int32_t kFinalSound = 35;

std::int32_t Wrap(std::int32_t a) { return CubCommonCalc_CL::NormalizeAngle(a); }

CubPose Offset(CubPose p, std::int32_t x, std::int32_t y, std::int32_t z) {
  p.x += x;
  p.y += y;
  p.z += z;
  return p;
}

// v turned by the angles.
CubPose Turned(std::int32_t x, std::int32_t y, std::int32_t z, CubAngles angles) {
  CubPose v = Offset(CubPose{}, x, y, z);
  CubCommonCalc_CL::RotateVector(&v, &angles);
  return v;
}

// trunc(t / 300 * k) in single precision, as the turn shares are reckoned.
std::int32_t TurnShare(std::int32_t t, std::int32_t k) {
  // A turn of 150 takes half of k and a turn of 300 all of it. Larger turns exceed k, so callers
  // that need a bound apply it themselves.
  return static_cast<std::int32_t>(static_cast<float>(t) / 300.0f * static_cast<float>(k));
}

// Reads the joint first so that its heading and roll survive; SetAngles replaces all three.
void SetPitch(CubJointManager_CL& j, std::uint32_t path, std::int32_t x) {
  CubAngles a = j.GetJointAngles(path);
  a.pitch = Wrap(x);
  j.SetJointAngles(path, a);
}

void SetAngles(CubJointManager_CL& j, std::uint32_t path, std::int32_t x, std::int32_t y,
               std::int32_t z) {
  j.SetJointAngles(path, CubAngles{Wrap(x), Wrap(y), Wrap(z)});
}

void Dust(CubGameObject_CL* unit, std::uint32_t every, bool on_ground_only) {
  // Only near the camera: dust draws from the effects' own table, never from
  // the generator, so a playback watched from elsewhere stays in step.
  if (std::int64_t{unit->Pose.distance} >= std::int64_t{unit->DrawDistance}) return;
  if (unit->Age % every != 0) return;
  if (on_ground_only && !unit->OnGround) return;
  // 600 is added to y, which puts the dust below the unit's position.
  unit->System->ObjectFactory.CreateObject(kDust, Offset(unit->Pose, 0, 600, 0), unit->Angles, 0);
}

}  // namespace

// Two points 5 units above and below the origin. The unit stores a pointer to the caller's array,
// not a copy.
void BuildWalkerRootModel(CubGameObject_CL* unit, CubModelPoint (&points)[2]) {
  points[0].x = 0;
  points[0].y = -5;
  points[0].z = 0;
  points[1].x = 0;
  points[1].y = 5;
  points[1].z = 0;
  unit->ModelPoints = points;
  unit->ModelPointCount = 2;
}

void WalkerEnterStand(CubGameObject_CL* unit) { EnterMotion(unit, Motion::kStand); }

void WalkerEnterWalk(CubGameObject_CL* unit) { EnterMotion(unit, Motion::kWalk); }

// Unlike standing and walking, the dash needs ground: in the air only the countdown is set, to 1.
void WalkerEnterDash(CubGameObject_CL* unit, std::int32_t* countdown) {
  EnterMotionOnGround(unit, countdown, Motion::kDash);
}

// Begins the dying phase: effects first, then the countdown of 30 that DyingStep works with, the
// dying motion, and last the report to the director. The alive count is lowered later, in
// FinalBlast.
void WalkerStartDying(CubGameObject_CL* unit, std::int32_t* dying_countdown,
                      std::int32_t owner_id, std::int32_t owner_type, std::int32_t kill_class,
                      std::int32_t dying_motion) {
  CubObjectFactory_CL& factory = unit->System->ObjectFactory;
  if (auto* flash = dynamic_cast<CubCommonEffect_CL*>(
          factory.CreateObject(kHitFlash, unit->Pose, unit->Angles, 0))) {
    flash->ScaleStart = 5.0;
    flash->ScaleEnd = 3.0;
  }
  factory.CreateObject(kFlash, unit->Pose, unit->Angles, 0);
  // The count is drawn once before the loop; in the loop condition it would be drawn anew for
  // every piece.
  const std::int32_t debris = 15 + GetRand(10);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(kDebris, unit->Pose, unit->Angles, 0);
  factory.CreateOnGround(kShockWave, unit->Pose, unit->Angles);
  *dying_countdown = 30;
  StartMotion(unit, dying_motion);
  // StartMotion leaves the offset alone, so it is cleared here as EnterMotion would do.
  unit->SetModelOffset(CubPose{});
  unit->System->Director.OnObjectDestroyed(unit, owner_id, owner_type, kill_class);
}

void WalkerOnMessage(CubGameObject_CL* unit, std::uint32_t message) {
  // The qualified call runs the base version directly. A plain call would go to the unit's own
  // override, and would never end if that override is what called this function.
  unit->CubGameObject_CL::OnMessage(message);
}

// After the base class has dealt with the damage, a hit of 80 or more starts a 30 frame weave. A
// weave already running is not restarted, and the unit must have been on the ground.
void WalkerTakeDamage(CubGameObject_CL* unit, std::uint32_t amount, CubObjBase_CL* attacker) {
  unit->CubGameObject_CL::TakeDamage(amount, attacker);
  if (amount >= 80 && (unit->AbilityBits & CubGameObject_CL::kAbilityWeave) &&
      unit->WeaveCountdown == 0 && unit->WasOnGround)
    unit->WeaveCountdown = 30;
}

// Beyond 30000 the mode is 2 and up to 10000 it is 6. In between, the target's aspect decides: up
// to 3000 gives 2, more gives 4. As in ChooseTacticByBands, a route skips the blocked-line test.
void WalkerChooseTactic(CubGameObject_CL* unit, CubAiSituation* sit, std::uint8_t* mode,
                        std::int32_t* turn_limit) {
  *turn_limit = 300;
  if (sit->tactic == CubGameObject_CL::kTacticRoute) {
    *mode = 2;
    return;
  }
  if (sit->targetDistance > 30000) {
    *mode = 2;
  } else if (sit->targetDistance <= 10000) {
    *mode = 6;
  } else {
    *mode = sit->targetAspect <= 3000 ? 2 : 4;
  }
  HoldIfLineBlocked(unit, sit, mode, 15);
}

void WalkerGetAimLimits(std::int32_t* pitch_step, std::int32_t* yaw_step, std::int32_t* up_limit,
                        std::int32_t* down_limit, std::int32_t* yaw_limit) {
  SetAimLimits({30, 400, 2000, 1500, 9500}, pitch_step, yaw_step, up_limit, down_limit, yaw_limit);
}

// Lets a value trail the applied turn by at most 30 per call: from 0 towards 100 it goes 30, 60,
// 90, 100. Leaving the walk and dash states drops it to 0 at once. The limit of 300 equals the
// divisor in TurnShare, so a trailed turn takes at most the whole share.
void TurnFollowStep(CubGameObject_CL* unit, std::int32_t* turn_follow) {
  const std::int32_t state = unit->MoveState;
  if (state != CubGameObject_CL::kStateWalk && state != CubGameObject_CL::kStateDash) {
    *turn_follow = 0;
    return;
  }
  const std::int32_t r = unit->AppliedTurn;
  if (std::abs(r - *turn_follow) <= 30) {
    *turn_follow = r;
  } else {
    *turn_follow += r > *turn_follow ? 30 : -30;
  }
  *turn_follow = std::clamp(*turn_follow, -300, 300);
}

// Decides on smoke or flares for a skilled unit, then runs a flare sequence already started. Smoke
// is considered only when c.flares is off. The release part does not ask for skill, so a started
// sequence runs on regardless.
void Countermeasures(CubGameObject_CL* unit, const CubCountermeasures& c) {
  CubObjectFactory_CL& factory = unit->System->ObjectFactory;
  if (c.skilled) {
    if (!c.flares && c.smokePairs) {
      // The tests on the pair count and the state come first, so no random number is drawn while
      // smoke cannot be launched anyway.
      const bool may = *c.smokePairs > 0 &&
                       (c.smokeInAnyState || unit->MoveState == CubGameObject_CL::kStateStand);
      // The second draw only when the first test fails.
      if (may && ((GetRand(35) == 0 && unit->MissileWarning) ||
                  (GetRand(100) == 0 && unit->AimedAt))) {
        --*c.smokePairs;
        // The two screens start 1700 to either side of a point 3000 along the negative z axis of
        // the launch heading. With a launch heading of 0 their own headings are 22500 and 13500,
        // 45 degrees to each side of 18000.
        const CubAngles r{0, Wrap(c.launchHeading), 0};
        const CubPose ahead = Turned(0, 0, -3000, r);
        const CubPose left = Turned(-1700, 0, 0, r);
        const CubPose right = Turned(1700, 0, 0, r);
        const CubPose base = Offset(unit->Pose, ahead.x, ahead.y, ahead.z);
        factory.CreateObject(kSmokeScreen, Offset(base, left.x, left.y, left.z),
                             CubAngles{0, Wrap(c.launchHeading + 22500), 0}, 0);
        factory.CreateObject(kSmokeScreen, Offset(base, right.x, right.y, right.z),
                             CubAngles{0, Wrap(c.launchHeading - 22500), 0}, 0);
        SoundAtSelf(unit, kLaunchSound, 0, 36000, 50000, 255);
      }
    } else if (c.flares && c.flareCount && c.flareSequence) {
      // The warning is tested before the draw, the reverse of the smoke case. A warning that lasts
      // can set the sequence back to 45 while it is still running.
      if (*c.flareCount > 0 && unit->MissileWarning && GetRand(10) == 0) *c.flareSequence = 45;
    }
  }
  // The value falls by one at the end of each call, so a start at 45 releases flares on the fifth,
  // eighth and eleventh call after it. Each release needs a flare left.
  if (c.flareCount && c.flareSequence && *c.flareCount > 0 &&
      (*c.flareSequence == 40 || *c.flareSequence == 37 || *c.flareSequence == 34)) {
    --*c.flareCount;
    // Odd ages throw to one side and even ages to the other. Releases lie three steps apart, so
    // with Age rising by one per call, successive flares change sides. Either branch makes just
    // one draw.
    const std::int32_t h = unit->Age % 2 == 1 ? unit->Angles.heading + 8500 + GetRand(1000)
                                              : unit->Angles.heading - 8500 - GetRand(1000);
    const CubAngles a{8000, Wrap(h), 0};
    CubObjBase_CL* made = factory.CreateObject(kFlare, unit->Pose, a, 0);
    if (auto* f = dynamic_cast<CubFlare_CL*>(made)) {
      f->Velocity[0] = unit->LateralSpeed;
      f->Velocity[1] = unit->VerticalSpeed;
      f->Velocity[2] = unit->ForwardSpeed;
    }
    if (unit->System) {
      CubSoundRequest s;
      s.sound = kLaunchSound;
      s.source = unit->Pose;
      // Built by hand because the sound takes the flare's angles, while SoundAt would use the
      // unit's.
      s.angles = a;
      s.coneHalfAngle = 36000;
      s.audibleDistance = 50000;
      s.sender = unit->ObjectId;
      s.volume = 255;
      unit->System->SoundManager.PlaySeAt(s);
    }
  }
  // Comes after the release test; a decrement before it would make every release one call early.
  if (c.flareSequence && *c.flareSequence > 0) --*c.flareSequence;
}

// Bends one leg for a turn while the other holds the base pose; the sign of t picks the leg. At t
// = 0 nothing is written, so the motion's own pose stays.
void DashLegPose(CubGameObject_CL* unit, std::int32_t t, bool half_roll) {
  CubJointManager_CL* joints = unit->GetJointManager();
  if (!joints || t == 0) return;
  CubJointManager_CL& j = *joints;
  auto k = [half_roll](std::int32_t v) { return half_roll ? v / 2 : v; };
  if (t < 0) {
    // For t = -150 c is 500: joint 22 gets pitch 34000, heading 500 and roll 1500, or 1250 with
    // half_roll, and joint 221 gets pitch 5500. The minimum holds turns beyond 300 to the full
    // bend.
    const std::int32_t c = std::min(TurnShare(-t, 1000), 1000);
    SetAngles(j, 21, 33000, 0, 35000);
    SetPitch(j, 211, 6000);
    SetPitch(j, 2111, 32000);
    SetAngles(j, 22, 33000 + 2 * c, c, 1000 + k(c));
    SetPitch(j, 221, 6000 - c);
    SetPitch(j, 2211, 32000);
  } else {
    const std::int32_t d = std::min(TurnShare(t, 1000), 1000);
    SetAngles(j, 21, 33000 + 2 * d, -d, 35000 - k(d));
    SetPitch(j, 211, 6000 - d);
    SetPitch(j, 2111, 32000);
    SetAngles(j, 22, 33000, 0, 1000);
    SetPitch(j, 221, 6000);
    SetPitch(j, 2211, 32000);
  }
}

// Leans the body into the movement and the turn while it follows the aim of joint 3. The counter
// is raised by WalkStep and DashStep, held to a cap here, and falls by one per call in other
// states. A unit with no hit points is left alone, so the dying motion is not disturbed.
void LeanPosture(CubGameObject_CL* unit, std::uint32_t* lean_counter, std::int32_t t,
                 const CubLean& lean) {
  if (unit->HitPoints == 0) return;
  CubJointManager_CL* joints = unit->GetJointManager();
  if (!joints) return;
  const CubAngles aim = joints->GetJointAngles(3);
  if (unit->MoveState == CubGameObject_CL::kStateDash) {
    *lean_counter = std::min(*lean_counter, lean.dashCap);
  } else if (unit->MoveState == CubGameObject_CL::kStateWalk) {
    *lean_counter = std::min(*lean_counter, lean.walkCap);
  } else if (*lean_counter > 0) {
    --*lean_counter;
  }
  // The heading is made signed before it is divided: 35300 means -700 and gives a roll of -100,
  // whereas 35300 / 7 would give 5042.
  const std::int32_t s = aim.heading > 17999 ? aim.heading - 36000 : aim.heading;
  std::int32_t roll = s / 7;
  if (t <= 0) {
    roll += TurnShare(-t, 500);
  } else {
    roll -= TurnShare(t, 500);
  }
  const auto counter = static_cast<std::int32_t>(lean.halfCounter ? *lean_counter / 2 : *lean_counter);
  // Each count is one degree: a counter of 12 leans by 1200, or by 600 when halved.
  const std::int32_t l = 100 * counter;
  SetAngles(*joints, 1, aim.pitch + l, aim.heading, roll);
  // Takes back the pitch added to joint 1, so that the gun does not dip with the leaning body.
  SetAngles(*joints, lean.gunPath, -l, 0, 0);
}

// One frame of walking: speed up to the cap, the lean counter, dust on every sixth frame and a
// footstep on every ninth.
void WalkStep(CubGameObject_CL* unit, CubAiSituation* sit, std::int32_t* countdown,
              std::uint32_t* lean_counter, const CubGait& gait) {
  unit->ForwardSpeed = std::min(unit->ForwardSpeed + gait.step, gait.cap);
  if (gait.countsLean) ++*lean_counter;
  const bool has_aim = sit->target || sit->tactic == CubGameObject_CL::kTacticRoute;
  // Any of these keeps the unit walking: no dash ability, a target aspect of at most 3000, or a
  // slope limit. Otherwise the countdown is not renewed, which lets the walk end.
  const bool cannot_dash_here = !(unit->AbilityBits & CubGameObject_CL::kAbilityDash) ||
                                sit->targetAspect <= 3000 || unit->SlopeLimited;
  if (has_aim && sit->tactic != CubGameObject_CL::kTacticHold && cannot_dash_here) *countdown = 10;
  Dust(unit, 6, gait.dustOnGroundOnly);
  if (unit->Age % 9 == 4) SoundAtSelf(unit, kFootstep, 0, 36000, 50000, 255);
}

// One frame of dashing, with dust three times as often as in WalkStep. The countdown is renewed to
// 18 while there is a target, the tactic is not to hold and the dash ability is set; DashRule can
// take that bit away and so let the dash run out.
void DashStep(CubGameObject_CL* unit, CubAiSituation* sit, std::int32_t* countdown,
              std::uint32_t* lean_counter, const CubGait& gait) {
  unit->ForwardSpeed = std::min(unit->ForwardSpeed + gait.step, gait.cap);
  if (gait.countsLean) ++*lean_counter;
  if (sit->target && sit->tactic != CubGameObject_CL::kTacticHold &&
      (unit->AbilityBits & CubGameObject_CL::kAbilityDash))
    *countdown = 18;
  Dust(unit, 2, gait.dustOnGroundOnly);
  // The dash sound is requested on every frame with the current velocity; a removed unit no longer
  // asks for it.
  if (!unit->IsRemoved()) {
    CubPose v;
    unit->GetVelocity(&v.x, &v.y, &v.z);
    SoundAt(unit, kDashLoop, 1, unit->Pose, v, 0, 36000, 50000, 255);
  }
}

// Tries one shot and answers whether the fire delay was set. A blocked line or a target distance
// beyond EngagementRange gives false and leaves the delay untouched. Needs unit->System.
bool FirePattern(CubGameObject_CL* unit, CubAiSituation* sit, std::int32_t* fire_delay,
                 const CubGunRow& gun) {
  bool in_sight = false;
  if (sit->target) {
    // A result of 255 counts as a clear line. Past this block a target always means in_sight, so
    // the near distance below matters only when there is no target.
    if (unit->System->ObjectManager.CheckLineOfSight(unit->Pose, sit->target->Pose) != 255)
      return false;
    in_sight = true;
  }
  CubObjBase_CL* aim_part = PartAt(unit, gun.aimPath);
  CubAngles a = aim_part ? aim_part->GetWorldAngles() : CubAngles{};
  // The part's angles are combined with the unit's own pitch and heading and the gun's offsets,
  // then wrapped before AimCorrection works on them.
  a.pitch = Wrap(a.pitch + unit->Angles.pitch + gun.pitchOffset);
  a.heading = Wrap(a.heading + unit->Angles.heading + gun.headingOffset);
  const auto distance = static_cast<std::int32_t>(sit->targetDistance);
  unit->AimCorrection(gun.skill, gun.ballistic, &a, distance);
  const CubPose offset = Turned(0, 0, -450, a);
  if (sit->targetDistance > unit->EngagementRange) return false;
  // Without a fixed value the distance depends on the object id, from 30000 to 43500, so units do
  // not all behave alike: id 7 gives 27 * 1500 = 40500.
  const std::int32_t near_distance =
      gun.nearDistance ? gun.nearDistance : (unit->ObjectId % 10 + 20) * 1500;
  // When neither test holds no round is made, but the reload delay is still set and the answer is
  // true.
  if (distance < near_distance || in_sight) {
    CubObjBase_CL* gun_part = PartAt(unit, gun.gunPath);
    const CubPose point = gun_part ? gun_part->GetPointWorld(gun.muzzlePoint) : unit->Pose;
    // Flash, smoke, round and blast start 450 units along the aim from the muzzle point, while the
    // sound is placed at the point itself.
    const CubPose muzzle = Offset(point, offset.x, offset.y, offset.z);
    CubObjectFactory_CL& factory = unit->System->ObjectFactory;
    factory.CreateObject(kMuzzleFlash, muzzle, a, 0);
    if (gun.smoke) factory.CreateObject(kGunSmoke, muzzle, a, 0);
    CubObjBase_CL* round = factory.CreateObject(gun.round, muzzle, a, 0);
    // Only a CubBullet01 takes over the unit's speeds; another kind of round keeps its own.
    if (auto* b = dynamic_cast<CubBullet01_CL*>(round)) {
      b->Steps.fallSpeed = unit->VerticalSpeed;
      b->Steps.extraForward = unit->ForwardSpeed;
      b->Steps.extraSide = unit->LateralSpeed;
    }
    if (round && gun.roundOwned) {
      round->OwnerId = unit->ObjectId;
      round->OwnerType = gun.ownerType;
    }
    if (gun.blast) {
      CubObjBase_CL* blast = factory.CreateObject(kMuzzleBlast, muzzle, a, 0);
      if (auto* e = dynamic_cast<CubCommonEffect_CL*>(blast))
        e->Speed = gun.blastMoves ? unit->ForwardSpeed : 0;
    }
    CubPose v;
    unit->GetVelocity(&v.x, &v.y, &v.z);
    ShotSound(unit, gun.sound, point, a, v, gun.audible);
  }
  *fire_delay = gun.reload;
  return true;
}

// Spawns the whole closing explosion at the unit's position and leaves the alive counts to
// FinalBlast. Needs unit->System.
void FinalBlastEffects(CubGameObject_CL* unit, const CubFinalBlast& blast) {
  CubObjectFactory_CL& factory = unit->System->ObjectFactory;
  const CubPose at = unit->Pose;
  const CubAngles& ang = unit->Angles;
  const CubAngles base_angles = blast.baseOnJointAngles ? unit->JointAngles : CubAngles{};
  if (CubObjBase_CL* base = factory.CreateObject(kFireballBase, at, base_angles, 0))
    base->SetScale(10.0);
  factory.CreateObject(kLastingFire, at, ang, 0);
  factory.CreateObject(kHitFlash, at, ang, 0);
  factory.CreateObject(kFlash, at, ang, 0);
  for (int i = 0; i < 3; ++i) {
    // Drawn in separate statements because C++ does not fix the order in which function arguments
    // are evaluated.
    const std::int32_t x = GetRand(300) - 150;
    const std::int32_t y = GetRand(300) - 150;
    const std::int32_t z = GetRand(300) - 150;
    factory.CreateObject(kBigSmoke, Offset(at, x, y, z), ang, 0);
  }
  factory.CreateObject(kShockWave, Offset(at, 0, blast.shockHeight, 0), ang, 0);
  const std::int32_t puffs = 6 + GetRand(3);
  for (std::int32_t i = 0; i < puffs; ++i) {
    const std::int32_t r = GetRand(360);
    const std::int32_t x = GetRand(2000) - 1000;
    const std::int32_t y = GetRand(2000) - 1000;
    const std::int32_t z = GetRand(2000) - 1000;
    CubObjBase_CL* made = factory.CreateObject(kSmokePuff, Offset(at, x, y, z),
                                               CubAngles{36000, 36000, 100 * r}, 0);
    // Drawn before the cast is tested, so a puff that could not be made uses up the same random
    // numbers as one that was.
    const std::int32_t speed = GetRand(50);
    const std::int32_t start = GetRand(5) + 10;
    const std::int32_t end = GetRand(20) + 40;
    const std::int32_t life = GetRand(6) + 25;
    if (auto* p = dynamic_cast<CubCommonEffect_CL*>(made)) {
      p->Speed = speed;
      p->SpeedStep = 0;
      p->Spin = 0;
      p->ScaleStart = start;
      p->ScaleEnd = end;
      p->Life = life;
    }
  }
  // As with the puffs, the count is drawn once, ahead of its loop.
  const std::int32_t fragments = blast.fragmentBase + GetRand(blast.fragmentSpread);
  for (std::int32_t i = 0; i < fragments; ++i) factory.CreateObject(kBurningFragment, at, ang, 0);
  const std::int32_t debris = blast.debrisBase + GetRand(blast.debrisSpread);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(kDebris, at, ang, 0);
  SoundAtSelf(unit, kFinalSound, 0, 36000, 180000, 400);
}

// Undoes the count that WalkerInit3d added, so it must run exactly once for a unit; a second call
// would lower the count again.
void FinalBlast(CubGameObject_CL* unit, std::int32_t shock_height, std::int32_t debris_base,
                std::int32_t debris_spread, bool base_on_joint_angles) {
  FinalBlastEffects(unit, {shock_height, 4, 2, debris_base, debris_spread, base_on_joint_angles});
  CubGameDirector_CL& d = unit->System->Director;
  --(unit->Side == 1 ? d.EnemyAliveCount : d.FriendlyAliveCount);
}

// The bottom starts at min_bottom and only a lower foot moves it: with 500 and feet at 620 and 480
// it is 620. Missing foot parts leave min_bottom, where TwoFootBox would fall back to 200.
CubBoundingBox WalkerBox(CubGameObject_CL* unit, std::int32_t foot_point, std::int32_t min_bottom,
                         std::int32_t height) {
  std::int32_t bottom = min_bottom;
  for (std::uint32_t foot : {2111u, 2211u}) {
    if (CubObjBase_CL* part = PartAt(unit, foot))
      bottom = std::max(bottom, part->GetPointWorld(foot_point).y - unit->Pose.y);
  }
  return CubBoundingBox::Upright(-300, -300, 600, 600, bottom, height);
}

// Sets the dash bit afresh on each call and takes it away when an engaged target is 6000 to 20000
// away, ends included, with an aspect of at most 3000. WalkStep and DashStep read the bit, so this
// has to run before them to count in the same frame. Without variant the bits stay as they are.
void DashRule(CubGameObject_CL* unit, CubAiSituation* sit, bool variant) {
  if (!variant) return;
  unit->AbilityBits |= CubGameObject_CL::kAbilityDash;
  if (sit->tactic == CubGameObject_CL::kTacticEngage && sit->targetDistance >= 6000 &&
      sit->targetDistance <= 20000 && sit->targetAspect <= 3000)
    unit->AbilityBits &= ~CubGameObject_CL::kAbilityDash;
}

void EnterDashMotion101(CubGameObject_CL* unit, std::int32_t* countdown) {
  EnterMotionOnGround(unit, countdown, CubWalkerMotion::kDash);
}

// Unlike WalkerEnterWalk, this walk needs ground under the unit and does not clear the model
// offset.
void EnterWalkMotion102(CubGameObject_CL* unit, std::int32_t* countdown) {
  EnterMotionOnGround(unit, countdown, CubWalkerMotion::kWalk);
}

void SetWaypointAheadIfMortal(CubGameObject_CL* unit, std::int32_t heading) {
  // The cast makes negative hit points very large, so they fail the test just as values from
  // 0x0FFFFFFF up do. The qualified call runs the base class version and bypasses any override.
  if (static_cast<std::uint32_t>(unit->HitPoints) < 0x0FFFFFFFu) unit->CubObjBase_CL::SetWaypointAhead(heading);
}

}  // namespace CubWalker
