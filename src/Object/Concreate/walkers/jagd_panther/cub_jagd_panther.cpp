/*
 * Drives a two-legged enemy that walks, dashes and jumps on burners, and fires twin cannons, a
 * heavy gun or rockets. Update works out the bank from the applied turn, then poses the legs from
 * it, sets the burner level and ticks the countermeasures before the base update. ReviewTactic
 * edits the target and the dash ability, and its PursuitFlag steers ChooseTactic; the walk and
 * dash hooks read the same ability bits to decide whether to go on. Fire shares GunHeat and
 * GunCooldown with CoolGuns. Init3d resets this state and counts the machine in, and FinishDying
 * counts it out.
 */
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_fire_bullet_smoke.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/Concreate/effects/cub_heat_haze.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_body.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_burner.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace {

namespace Motion = CubWalkerMotion;

// Joint paths of the JagdPanther tree.
constexpr std::uint32_t kBodyPath = 1;
constexpr std::uint32_t kLeftArm = 11, kRightArm = 12;
constexpr std::uint32_t kWingPath = 13;
constexpr std::uint32_t kBurners[2] = {14, 15};
constexpr std::uint32_t kLeftLeg = 21, kLeftShin = 211, kLeftFoot = 2111;
constexpr std::uint32_t kRightLeg = 22, kRightShin = 221, kRightFoot = 2211;
constexpr std::int32_t kMuzzlePoint = 47;
constexpr std::int32_t kSolePoint = 11;

// Objects it makes.
constexpr std::int32_t kShell = 40001;
constexpr std::int32_t kHeavyRound = 40008;
constexpr std::int32_t kRocket = 40022;
constexpr std::int32_t kFlare = 33002;
constexpr std::int32_t kDebris = 31004;
constexpr std::int32_t kDust = 31006;
constexpr std::int32_t kShockWave = 31007;
constexpr std::int32_t kMuzzleFlash = 31009;
constexpr std::int32_t kGunSmoke = 31010;
constexpr std::int32_t kBlastPreset = 31015;
constexpr std::int32_t kFlash = 32000;
constexpr std::int32_t kHeatHaze = 32009;

constexpr std::int32_t kStructureClass = 2;

CubPose Plus(CubPose p, std::int32_t x, std::int32_t y, std::int32_t z) {
  p.x += x;
  p.y += y;
  p.z += z;
  return p;
}

CubPose Velocity(std::int32_t x, std::int32_t y, std::int32_t z) { return Plus(CubPose{}, x, y, z); }

CubObjBase_CL* PartOn(CubJointManager_CL* j, std::uint32_t path) {
  const CubJointNode* node = j ? j->FindJoint(path) : nullptr;
  return node ? node->part : nullptr;
}

// Reads the joint first and writes it back whole, so the other two angles keep what the motion
// gave them.
void SetPitch(CubJointManager_CL& j, std::uint32_t path, std::int32_t pitch) {
  CubAngles a = j.GetJointAngles(path);
  a.pitch = pitch;
  j.SetJointAngles(path, a);
}

void SetRoll(CubJointManager_CL& j, std::uint32_t path, std::int32_t roll) {
  CubAngles a = j.GetJointAngles(path);
  a.roll = roll;
  j.SetJointAngles(path, a);
}

// A folding joint: opens by 600 a frame up to `open`, or folds by 600 to 0;
// anything a motion left beyond half a turn counts as folded.
void Fold(CubJointManager_CL& j, std::uint32_t path, bool opening, std::int32_t open) {
  CubAngles a = j.GetJointAngles(path);
  if (opening) {
    // From 0 the wing's 9000 takes 15 frames. A burner's 5000 takes 9, the last step being cut
    // from 5400 to 5000.
    a.pitch = std::min(a.pitch + 600, open);
  } else {
    a.pitch -= 600;
    if (a.pitch < 0 || a.pitch > 18000) a.pitch = 0;
  }
  j.SetJointAngles(path, a);
}

void Own(CubObjBase_CL* shot, const CubObjBase_CL* shooter) {
  // Creation may yield null, and then there is nothing to mark. Otherwise the shot carries the
  // shooter's id and type, so that a hit can be credited.
  if (!shot) return;
  shot->OwnerId = shooter->ObjectId;
  shot->OwnerType = CubJagdPanther_CL::kTypeId;
}

}  // namespace

// ---- object base slots ----

void CubJagdPanther_CL::BuildModel(std::uint8_t /*far_flag*/) {
  CubWalker::BuildWalkerRootModel(this, Points);
}

std::uint8_t CubJagdPanther_CL::GetCollisionClass() { return CubWalker::CollisionClassUnit(); }

void CubJagdPanther_CL::SetWaypointAhead(std::int32_t heading) {
  CubWalker::SetWaypointAheadIfMortal(this, heading);
}

void CubJagdPanther_CL::SetMachineFlag(CubMachineFlag flag) {
  // Init3d clears VariantFlag, so the flag has to be set after it to have an effect.
  if (flag == CubMachineFlag::JagdPantherVariant) VariantFlag = 1;
}

void CubJagdPanther_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  // The parts hang on the root's two points from the assembly on.
  CubWalker::BuildWalkerRootModel(this, Points);
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  VariantFlag = 0;
  SetHitPoints(kHitPoints);
  std::memset(Name, 0, sizeof Name);
  std::strncpy(Name, "KERV", sizeof Name - 1);
  HudCategory = 2;
  DrawDistance = 67200;
  FadeBand = 6000;
  DetailDistance = 67200;
  EngagementRange = 80000;
  SetStateFlags(110);
  SetSensorRanges(72000, 2000, 50000);
  SetAimJoints(kBodyPath, kBodyPath);
  SetSlopeLimits(0.3, 1.0);
  SteeringMemory = 0;
  SteeringCountdown = 0;
  PursuitFlag = 0;
  DecoyCount = 8;
  FlareCountdown = 0;
  RocketCount = 8;
  BankValue = 0;
  ThrustPause = 0;
  GunHeat = 0;
  GunCooldown = 0;
  JumpLockout = 0;
  ++System->Director.EnemyAliveCount;
}

// ---- the frame ----

void CubJagdPanther_CL::Update() {
  // While frozen only the base update runs: gun heat, bank, flare countdown and jump lockout all
  // stand still.
  if (Frozen) {
    CubGameObject_CL::Update();
    return;
  }
  // 2.
  CoolGuns();
  // 3.
  if (Age == 0) CubWalker::StartMotion(this, Motion::kDash);
  // 4.
  WingAndBurnerJoints();

  // A machine without hit points is left out, so the dying motion keeps control of the legs.
  if (JointManager && HitPoints > 0) {
    CubJointManager_CL& j = *JointManager;
    const std::int32_t b = BankValue;
    // Bank runs from -300 to 300 and is scaled to a lean of 0 to 1000: -150 gives g = 500 and h =
    // 0. At most one of the two is above zero.
    const std::int32_t g = b < 0 ? std::min(1000, -b * 1000 / 300) : 0;
    const std::int32_t h = b > 0 ? std::min(1000, b * 1000 / 300) : 0;
    // 5. Dash legs lean into the turn.
    if (MoveState == kStateDash && b != 0) {
      if (b < 0) {
        // The knee that straightens is the bent leg's, as in the other turn:
        // straightening the carrying leg's would push its foot into the ground.
        j.SetJointAngles(kLeftLeg, {33000, 0, 35000});
        SetPitch(j, kLeftShin, 6000);
        SetPitch(j, kLeftFoot, 32000);
        // The angles are pitch, heading and roll. At full bank g = 1000 gives 35000, 1000 and
        // 1500, and the shin goes from 6000 to 5000.
        j.SetJointAngles(kRightLeg, {33000 + 2 * g, g, 1000 + g / 2});
        SetPitch(j, kRightShin, 6000 - g);
        SetPitch(j, kRightFoot, 32000);
      } else {
        // Mirror of the other turn: heading changes sign and roll is taken from the full circle of
        // 36000, so 1500 on the right leg becomes 34500 here.
        j.SetJointAngles(kLeftLeg, {33000 + 2 * h, -h, 35000 - h / 2});
        SetPitch(j, kLeftShin, 6000 - h);
        SetPitch(j, kLeftFoot, 32000);
        j.SetJointAngles(kRightLeg, {33000, 0, 1000});
        SetPitch(j, kRightShin, 6000);
        SetPitch(j, kRightFoot, 32000);
      }
    }
    // 6. Jump legs, once the crouch of the jump motion is over.
    if (MoveState == kStateJump && j.GetMotionClock() > 13) {
      if (b < 0) {
        // Only pitch and roll are replaced, so the heading from the jump motion stays. With no
        // bank neither branch runs and the motion's pose stands.
        CubAngles a = j.GetJointAngles(kRightLeg);
        a.pitch = 500 + 2 * g;
        a.roll = g;
        j.SetJointAngles(kRightLeg, a);
        SetRoll(j, kLeftLeg, g);
      } else if (b > 0) {
        SetRoll(j, kRightLeg, -h);
        CubAngles a = j.GetJointAngles(kLeftLeg);
        a.pitch = 500 + 2 * h;
        a.roll = -h;
        j.SetJointAngles(kLeftLeg, a);
      }
    }
  }
  // 7.
  BurnerLevelAndHaze();

  // 8-10.
  Countermeasures();
  // 11.
  CubGameObject_CL::Update();
}

// The end of a cooldown clears the heat at once. Fire adds 2 for a pair and this takes 1 a frame,
// so steady fire gains 1 a frame: the pair fired at heat 29 brings 31 and starts the 30-frame
// cooldown.
void CubJagdPanther_CL::CoolGuns() {
  // The twin cannons cool; the heavy gun's count only picks the side.
  if (GunCooldown > 0 && --GunCooldown == 0) GunHeat = 0;
  if (GunHeat > 0 && VariantFlag == 0) --GunHeat;
}

void CubJagdPanther_CL::Countermeasures() {
  // 8. A homing missile: flares while they last, else maybe a jump.
  if (MissileWarning) {
    if (DecoyCount > 0) {
      // From 45 the count reaches 40 five frames later and then 37 and 34, for up to three flares.
      // A new draw in between sets it back to 45 and puts off the next flare.
      if (GetRand(5) == 0) FlareCountdown = 45;
    } else if (GetRand(25 - SkillLevel) == 0 && (AbilityBits & kAbilityJump)) {
      JumpRequest = 1;
    }
  }
  // 9.
  if (DecoyCount > 0 && (FlareCountdown == 40 || FlareCountdown == 37 || FlareCountdown == 34)) {
    --DecoyCount;
    // Launches come three frames apart, so the parity of Age flips and the flares leave by turns
    // to either side, at least 85 degrees off the heading.
    const std::int32_t h = Age % 2 == 1 ? Angles.heading + 8500 + GetRand(1000)
                                        : Angles.heading - 8500 - GetRand(1000);
    const CubAngles launch{8000, h, 0};
    CubObjBase_CL* flare = System->ObjectFactory.CreateObject(kFlare, Pose, launch, 0);
    if (auto* f = dynamic_cast<CubFlare_CL*>(flare)) {
      f->Velocity[0] = LateralSpeed;
      f->Velocity[1] = VerticalSpeed;
      f->Velocity[2] = ForwardSpeed;
    }
    // The launch sound points where the flare goes, not where the machine faces.
    CubWalker::SoundAlong(this, 61, 0, Pose, launch, CubPose{}, 0, 36000, 50000, 255);
  }
  // 10.
  if (FlareCountdown > 0) --FlareCountdown;
  if (JumpLockout > 0) --JumpLockout;
}

void CubJagdPanther_CL::WingAndBurnerJoints() {
  const bool dash = MoveState == kStateDash;
  const bool jump = MoveState == kStateJump;
  if (JointManager) {
    // The wing opens in a jump alone, while the burners open in a dash as well.
    Fold(*JointManager, kWingPath, jump, 9000);
    for (std::uint32_t b : kBurners) Fold(*JointManager, b, dash || jump, 5000);
  }
  if (dash || jump) {
    const std::int32_t t = AppliedTurn;
    std::int32_t b = BankValue;
    // Bank follows the applied turn by 30 a frame and snaps to it once that close, so it cannot
    // swing back and forth around the goal. From 0 to the limit of 300 takes ten frames. Leaving
    // dash and jump drops it to 0 at once.
    if (std::abs(t - b) <= 30) b = t;
    if (t < b) b -= 30;
    if (t > b) b += 30;
    BankValue = std::clamp(b, -300, 300);
  } else {
    BankValue = 0;
  }
}

// Reads the level kept on the body part and answers 0 when that part is gone.
std::int32_t CubJagdPanther_CL::BurnerLevel() const {
  const auto* body = dynamic_cast<const CubJagdPantherBody_CL*>(PartOn(JointManager, kBodyPath));
  return body ? body->BurnerLevel.level : 0;
}

void CubJagdPanther_CL::BurnerLevelAndHaze() {
  const bool dash = MoveState == kStateDash;
  const bool jump = MoveState == kStateJump;
  // 4. The level climbs in a dash to 3 and in a jump to 7, and dies down after.
  if (auto* body = dynamic_cast<CubJagdPantherBody_CL*>(PartOn(JointManager, kBodyPath))) {
    CubBurnerLevel& l = body->BurnerLevel;
    // The countdown spaces the changes: a level takes three frames in a dash, four in a jump and
    // two when dying down. A dash without forward speed counts as dying down.
    if (l.countdown > 0) {
      --l.countdown;
    } else if (dash && ForwardSpeed > 0) {
      // The minimum also cuts downward: a dash that follows a jump at level 7 goes to min(8, 3) =
      // 3 in one step.
      l.level = static_cast<std::uint8_t>(std::min(l.level + 1, 3));
      l.countdown = 2;
    } else if (jump) {
      l.level = static_cast<std::uint8_t>(std::min(l.level + 1, 7));
      l.countdown = 3;
    } else if (l.level > 0) {
      --l.level;
      l.countdown = 1;
    }
  }
  // 5. One burner every fourth frame breathes heat haze.
  if (!(dash || jump) || Age % 4 != 0) return;
  // Age is a multiple of 4 here, so 0, 8 and 16 pick the first burner and 4, 12 and 20 the second.
  CubObjBase_CL* burner = PartOn(JointManager, Age % 8 == 0 ? kBurners[0] : kBurners[1]);
  if (!burner) return;
  CubObjBase_CL* haze = System->ObjectFactory.CreateObject(
      kHeatHaze, burner->GetPointWorld(CubJagdPantherBurner_CL::kFlamePoint), Angles, 0);
  CubCommonCalc_CL& calc = System->CommonCalc;
  // The three random draws happen even if no haze was made, so the number of draws does not depend
  // on the creation.
  const std::int32_t z = 10 + calc.Random(30) - ForwardSpeed;
  const std::int32_t y = VerticalSpeed + calc.Random(10) - 5;
  const std::int32_t x = LateralSpeed + calc.Random(10) - 5;
  if (auto* h = dynamic_cast<CubHeatHaze_CL*>(haze)) {
    h->VelocityZ = z;
    h->VelocityY = y;
    h->VelocityX = x;
  }
}

// ---- movement ----

void CubJagdPanther_CL::EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::StartMotion(this, Motion::kStand);
  SetModelOffset(CubPose{});
}

void CubJagdPanther_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  CubWalker::EnterWalkMotion102(this, countdown);
}

void CubJagdPanther_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // The cap also works as a brake: a machine that enters the walk at 350 is cut to 100 on its
  // first update.
  ForwardSpeed = std::min(ForwardSpeed + 24, 100);
  // The walk renews itself only when there is somewhere to go and dashing is ruled out, by a
  // missing ability bit or by a slope. ReviewTactic clears that bit to hold the machine to a walk.
  if (sit->tactic != kTacticHold && (sit->target || sit->tactic == kTacticRoute) &&
      (!(AbilityBits & kAbilityDash) || SlopeLimited))
    *countdown = 15;
  if (OnGround && std::int64_t{Pose.distance} < std::int64_t{DrawDistance} && Age % 6 == 0)
    System->ObjectFactory.CreateObject(kDust, Plus(Pose, 0, 500, 0), Angles, 0);
  if (Age % 9 == 3) CubWalker::SoundAtSelf(this, 62, 0, 36000, 50000, 255);
}

void CubJagdPanther_CL::EnterDash(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  CubWalker::EnterDashMotion101(this, countdown);
}

void CubJagdPanther_CL::ExitDash(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::ExitDash(this);
}

void CubJagdPanther_CL::UpdateDash(CubAiSituation* sit, std::int32_t* countdown) {
  // PhysicsStep takes 20 off again, so the net gain is 14 a frame and the cap of 350 is about 25
  // frames away from rest.
  ForwardSpeed = std::min(ForwardSpeed + 34, 350);
  // Once ReviewTactic clears the dash bit this renewal stops and the dash runs out within its
  // remaining count.
  if (sit->target && sit->tactic != kTacticHold && (AbilityBits & kAbilityDash)) *countdown = 18;
  if (OnGround && std::int64_t{Pose.distance} < std::int64_t{DrawDistance} && Age % 2 == 0)
    System->ObjectFactory.CreateObject(kDust, Plus(Pose, 0, 500, 0), Angles, 0);
  if (!IsRemoved())
    CubWalker::SoundAt(this, 65, 1, Pose, Velocity(LateralSpeed, VerticalSpeed, ForwardSpeed), 0,
                       36000, 50000, 255);
}

void CubJagdPanther_CL::ShockWaveAtGround(std::int32_t below) {
  // Without a ground the machine's own level stands in for it.
  CubPose at = Pose;
  // y grows downward, so subtracting raises the wave: the takeoff passes 1 and puts it one unit
  // above the ground, the landing passes 0.
  if (const CubGround_CL* ground = System->ObjectManager.GetGround())
    at.y = ground->HeightAt(Pose.x, Pose.y, Pose.z) - below;
  System->ObjectFactory.CreateObject(kShockWave, at, Angles, 0);
}

void CubJagdPanther_CL::EnterJump(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  ThrustPause = 0;
  // Negative is upward. This kick is stronger than the -200 at which UpdateJump pauses its thrust,
  // so the flight opens with a coasting phase.
  VerticalSpeed = -500;
  *countdown = 120;
  WeaveCountdown = 0;
  CubWalker::StartMotion(this, Motion::kJump);
  ShockWaveAtGround(1);
  CubWalker::SoundAt(this, 25, 0, Pose, CubPose{}, 0, 18000, 60000, 255);
}

void CubJagdPanther_CL::UpdateJump(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  // Thrust comes in bursts. It takes 30 off a frame against the 20 that PhysicsStep adds, a net
  // climb of 10, until the speed passes -200; then 30 frames of coasting let gravity win. On
  // takeoff -500 becomes about -530, which starts the first pause at once.
  if (ThrustPause > 0) {
    --ThrustPause;
  } else {
    VerticalSpeed -= 30;
    if (VerticalSpeed < -200) ThrustPause = 30;
  }
  ForwardSpeed = std::min(ForwardSpeed + 34, 700);
}

void CubJagdPanther_CL::OnLanding() {
  CubWalker::SoundAtSelf(this, 66, 0, 36000, 50000, 350);
  ShockWaveAtGround(0);
}

void CubJagdPanther_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  if (ForwardSpeed > 0) ForwardSpeed = std::max(ForwardSpeed - 20, 0);
  // A live jump falls gently, by 20 a frame up to 300. Once hit points reach 0 in the air the
  // normal 45 up to 600 applies and the wreck drops faster.
  if (MoveState == kStateJump && HitPoints > 0) {
    VerticalSpeed = std::min(VerticalSpeed + 20, 300);
  } else {
    VerticalSpeed = std::min(VerticalSpeed + 45, 600);
  }
}

CubBoundingBox CubJagdPanther_CL::GetBoundingBox() {
  // INT32_MIN stands for no foot found, which gives a bottom of 900. Otherwise the lower sole
  // counts, held between 100 and 900: an offset of 40 becomes 100 and 1100 becomes 900.
  std::int32_t lowest = INT32_MIN;
  for (std::uint32_t path : {kLeftFoot, kRightFoot}) {
    if (CubObjBase_CL* foot = PartOn(JointManager, path))
      lowest = std::max(lowest, foot->GetPointWorld(kSolePoint).y - Pose.y);
  }
  const std::int32_t bottom = lowest == INT32_MIN ? 900 : std::clamp(lowest, 100, 900);
  return CubBoundingBox::Upright(-300, -300, 600, 600, bottom, 1200);
}

// ---- damage and dying ----

void CubJagdPanther_CL::TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) {
  // Hit points are read before the base call so that only the blow that brings them to 0 can count
  // as a kill; later hits on the wreck find 0 here.
  const std::uint32_t before = HitPoints;
  CubGameObject_CL::TakeDamage(amount, attacker);
  // A shell from nowhere credits no one.
  if (before > 0 && HitPoints == 0 && MoveState == kStateJump && Side != 0 && attacker) {
    const std::int32_t kind = System->Director.MachineKind;
    const std::int32_t round = attacker->GetTypeId();
    // The medal counts a kill in mid-jump only if the round's type fits the director's machine
    // kind. The tally stops at 255 so that the byte does not wrap to 0.
    const bool counts = ((kind == 0 || kind == 4 || kind == 5) && round == 40000) ||
                        ((kind == 1 || kind == 2) && round == kShell);
    std::uint8_t& kills = System->Director.MedalStats[CubMedalStat::GlidingMachineKills];
    if (counts && kills < 255) ++kills;
  }
  // A hit of 80 or more on the ground starts a weave, but a running one is not prolonged.
  if (amount >= 80 && (AbilityBits & kAbilityWeave) && WeaveCountdown == 0 && WasOnGround)
    WeaveCountdown = 30;
}

void CubJagdPanther_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                   std::int32_t owner_type) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (auto* blast =
          dynamic_cast<CubCommonEffect_CL*>(factory.CreateObject(kBlastPreset, Pose, Angles, 0))) {
    blast->ScaleStart = 5.0;
    blast->ScaleEnd = 3.0;
  }
  factory.CreateObject(kFlash, Pose, Angles, 0);
  const std::int32_t debris = 15 + GetRand(20);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(kDebris, Pose, Angles, 0);
  factory.CreateOnGround(kShockWave, Pose, Angles);
  *dying_countdown = 30;
  // The death motion depends on MoveState, so a machine shot down in a jump gets its own one.
  CubWalker::StartMotion(this, MoveState == kStateJump ? Motion::kDieInJump : Motion::kDash);
  SetModelOffset(CubPose{});
  ThrustPause = 0;
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::WalkingMachine);
}

void CubJagdPanther_CL::DyingStep(std::int32_t* dying_countdown) {
  CubWalker::DyingStep(this, *dying_countdown);
}

void CubJagdPanther_CL::FinishDying() {
  CubWalker::FinalBlastEffects(this, {390, 8, 5, 20, 20, true});
  // Balances the increment in Init3d; until the death countdown ends the machine still counts as
  // alive.
  --System->Director.EnemyAliveCount;
}

// ---- tactics ----

void CubJagdPanther_CL::ReviewTactic(CubAiSituation* sit) {
  // 1.
  if (MoveState == kStateJump || HitPoints == 0) return;
  // 2. Pressed by several enemies, it may take to the air.
  const std::int32_t s = ThreatCount;
  if (s >= 2) {
    // A smaller n makes the jump likelier. At skill 10 with three threats and AimedAt set it is
    // 300 - 20 * 3 = 240. The floor of 20 keeps the argument positive however many enemies there
    // are.
    const std::int32_t n = std::max(20, 5 * (70 - SkillLevel) - (AimedAt ? 20 : 10) * s);
    if (GetRand(n) == 0 && (AbilityBits & kAbilityJump)) {
      JumpRequest = 1;
      return;
    }
  }
  // 3.
  if (AbilityBits != 0) AbilityBits |= kAbilityDash;
  // 4. A far building is no target.
  if (sit->target && sit->target->GetCollisionClass() == kStructureClass &&
      sit->targetDistance > 60000) {
    // Distance and bearing are cleared along with the target, so later steps find no trace of the
    // building and the tactic becomes a hold.
    sit->target = nullptr;
    sit->targetDistance = 0;
    sit->targetBearing = 0;
    sit->tactic = kTacticHold;
  }
  // 5. Early on its route it walks.
  if (!sit->target && RouteList && RouteList->kind == 0) {
    // Radius over 350 is the frames a dash at top speed needs to cover it. With a radius of 35000
    // that is 100: 150 frames left means a walk, 80 left keeps the dash.
    const auto left = static_cast<std::uint32_t>(RouteList->timeout - static_cast<std::uint32_t>(System->FrameCounter));
    if (left > RouteList->radius / 350) AbilityBits &= ~kAbilityDash;
  }
  // 6-7. A fleeing target is chased at a walk.
  PursuitFlag = 0;
  if (sit->tactic == kTacticEngage && sit->target && sit->targetDistance >= 20000 &&
      sit->targetDistance <= 50000) {
    // The target counts as fleeing when its heading is within 30 degrees of the line from here to
    // it. The dash bit set in step 3 is taken away again, so this has to come after it.
    const CubAngles dir = FacingAngles(Pose, sit->target->Pose);
    if (std::abs(AngleDiff(sit->target->Angles.heading, dir.heading)) <= 3000) {
      AbilityBits &= ~kAbilityDash;
      PursuitFlag = 1;
    }
  }
  // 8. Aircraft are led.
  if (sit->tactic == kTacticEngage && sit->target && sit->target->AirFlag == 1) {
    // The distance over 3500 gives the frames to lead by: at 35000 the aim point moves by ten
    // frames of displacement. The aim errors are then worked out again for that point and replace
    // the old ones.
    const std::int32_t d = Distance3D(Pose, sit->target->Pose) / 3500;
    const CubPose m = sit->target->GetFrameDisplacement();
    const CubPose aim = Plus(sit->target->Pose, -m.x * d, -m.y * d, -m.z * d);
    const CubAngles dir = FacingAngles(Pose, aim);
    sit->pitchError = AngleDiff(sit->aimPitch, dir.pitch);
    sit->yawError = AngleDiff(sit->aimHeading, dir.heading);
  }
}

void CubJagdPanther_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                     std::int32_t* turn_limit) {
  const bool jumping = MoveState == kStateJump;
  *turn_limit = jumping ? 150 : 250;
  if (SteeringCountdown > 0) --SteeringCountdown;
  // A remembered mode holds for 30 calls, which keeps the machine from switching back and forth
  // between two modes at a limit.
  auto remember = [&](std::uint8_t m) {
    *mode = m;
    SteeringMemory = m;
    SteeringCountdown = 30;
  };

  if (sit->tactic == kTacticRoute) {
    if (SteeringCountdown > 0) {
      *mode = SteeringMemory;
      return;
    }
    remember(2);
    // A fresh situation that carries just the machine's heading tests the way straight ahead
    // instead of the line to a target. If it is blocked, mode 5 replaces the 2 just stored.
    CubAiSituation ahead;
    ahead.aimHeading = Angles.heading;
    if (!IsLineClear(&ahead)) remember(5);
    return;
  }
  // Under other tactics the mode stays as the caller set it; only the turn limit has been written.
  if (sit->tactic != kTacticEngage) return;

  if (sit->target && sit->target == System->ObjectManager.GetPlayer() && Side == 0) {
    if (SteeringCountdown > 0) {
      *mode = SteeringMemory;
    } else {
      remember(sit->targetDistance > 17000 ? 2 : 5);
    }
    return;
  }

  const std::uint32_t d = sit->targetDistance;
  // Range picks the mode: 2 beyond 35000, 4 down to 20000, 6 from there on in. A pursuit keeps
  // mode 2 in the middle band, and so does a jump at any range.
  if (jumping || d > 35000) {
    *mode = 2;
  } else if (d > 20000) {
    *mode = PursuitFlag ? 2 : 4;
  } else {
    *mode = 6;
  }
  if (!IsLineClear(sit) && GetRand(20) == 0) {
    *mode = 1;
    TacticHoldCountdown = 15;
  }
  // After normalizing, 30000 to 33900 is 60 to 21 degrees below zero. This test comes last, so it
  // also overrides the mode 1 of a blocked line.
  const std::int32_t pitch = CubCommonCalc_CL::NormalizeAngle(sit->aimPitch);
  if (pitch > 30000 && pitch < 33900 && sit->yawError > 100) *mode = 6;
}

void CubJagdPanther_CL::UpdatePosture(CubAiSituation* sit) {
  if (!(AbilityBits & kAbilityJump)) return;
  // A blocked way or a steep slope asks for a jump without regard to the lockout, which holds back
  // just the jumps at high targets.
  if (Blocked || SlopeLimited) JumpRequest = 1;
  // A target high above the ground is jumped at, now and then.
  if (JumpLockout != 0 || !sit->target) return;
  const CubGround_CL* ground = System->ObjectManager.GetGround();
  if (!ground) return;
  const CubPose& t = sit->target->Pose;
  // y grows downward, so a smaller value is higher. With the ground at 5000 a target at 1000 is
  // 4000 up and goes on, while one at 2500 is too low.
  if (t.y >= ground->HeightAt(t.x, t.y, t.z) - 3000) return;
  if (GetRand(2 * (25 - SkillLevel)) == 1) {
    JumpRequest = 1;
    // Countermeasures ticks this down by one a frame, so such a jump cannot be asked for again for
    // 225 frames.
    JumpLockout = 225;
  }
}

void CubJagdPanther_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                     std::int32_t* yaw_step, std::int32_t* up_limit,
                                     std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 100;
  *yaw_step = 400;
  *up_limit = 2300;
  *down_limit = 1500;
  *yaw_limit = 11000;
  // The variant may turn a full circle of 36000. The jump limits follow and overwrite its yaw
  // values, so in the air both kinds are held to 30 degrees.
  if (VariantFlag) {
    *yaw_step = 500;
    *yaw_limit = 36000;
  }
  if (MoveState == kStateJump) {
    *pitch_step = 600;
    *yaw_step = 300;
    *down_limit = 5000;
    *yaw_limit = 3000;
  }
}

// ---- firing ----

bool CubJagdPanther_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  // 1.
  if (Age < 60) {
    *fire_delay = 15;
    return false;
  }
  CubObjBase_CL* target = sit->target;
  // 2. Smoke or terrain in between.
  if (target && System->ObjectManager.CheckLineOfSight(Pose, target->Pose) != 255) {
    *fire_delay = 15;
    return false;
  }
  // 3.
  CubObjBase_CL* left_arm = PartOn(JointManager, kLeftArm);
  CubObjBase_CL* right_arm = PartOn(JointManager, kRightArm);
  CubObjBase_CL* body = PartOn(JointManager, kBodyPath);
  // Both arms supply muzzles and the body supplies the angles, so losing one of the three parts
  // ends all firing, rockets included.
  if (!left_arm || !right_arm || !body) {
    *fire_delay = 15;
    return false;
  }
  const CubPose l = left_arm->GetPointWorld(kMuzzlePoint);
  const CubPose r = right_arm->GetPointWorld(kMuzzlePoint);
  CubAngles a = body->GetWorldAngles();
  a.pitch += Angles.pitch + 100;
  a.heading += Angles.heading;
  a.roll += Angles.roll;
  const auto distance = static_cast<std::int32_t>(sit->targetDistance);
  AimCorrection(0, VariantFlag ? kHeavyRound : kShell, &a, distance);
  auto ahead = [&](const CubPose& m) {
    // Rounds start 800 ahead of the muzzle along the aim, forward being negative z, while flash
    // and smoke stay at the muzzle itself.
    CubPose step = Velocity(0, 0, -800);
    CubAngles turn = a;
    CubCommonCalc_CL::RotateVector(&step, &turn);
    return Plus(m, step.x, step.y, step.z);
  };
  const CubPose lo = ahead(l), ro = ahead(r);
  // 4.
  if (sit->targetDistance > EngagementRange) {
    *fire_delay = 15;
    return false;
  }
  CubObjectFactory_CL& factory = System->ObjectFactory;
  // 5. Rockets from a jump at a ground target, at the best skill only.
  if (RocketCount > 0 && MoveState == kStateJump && SkillLevel == 10 && target &&
      target->AirFlag != 1 && sit->targetDistance > 5000) {
    // Rockets are handled before the cooldown test, so overheated guns do not hold them back.
    CubAngles b = a;
    AimCorrection(0, kRocket, &b, distance);
    // The count going down alternates the sides: 8 is even and leaves from the left, 7 from the
    // right.
    Own(factory.CreateObject(kRocket, RocketCount % 2 == 1 ? ro : lo, b, 0), this);
    CubWalker::SoundAlong(this, 33, 0, l, a, CubPose{}, 0, 36000, 50000, 255);
    --RocketCount;
    *fire_delay = 4;
    return true;
  }
  // 6.
  if (GunCooldown > 0) return false;
  auto gun = [&](const CubPose& muzzle, const CubPose& origin, const CubAngles& at,
                 std::int32_t round) {
    factory.CreateObject(kMuzzleFlash, muzzle, at, 0);
    if (auto* smoke = dynamic_cast<CubFireBulletSmoke_CL*>(factory.CreateObject(kGunSmoke, muzzle, at, 0)))
      smoke->Scale = 8.0;
    Own(factory.CreateObject(round, origin, at, 0), this);
  };
  if (VariantFlag == 0) {
    // 7. The pair spreads 2 degrees.
    a.heading += 100;
    gun(l, lo, a, kShell);
    // The left shot went 100 units to one side, so taking off 200 puts the right one 100 to the
    // other.
    a.heading -= 200;
    gun(r, ro, a, kShell);
    CubWalker::SoundAlong(this, 29, 0, l, a, CubPose{}, 0, 16000, 180000, 255);
    *fire_delay = 0;
    // With no delay between pairs, this heat is what limits steady fire.
    GunHeat += 2;
    if (GunHeat > 30) GunCooldown = 30;
    return true;
  }
  // 8. The heavy gun alternates its arms.
  const bool left = GunHeat % 2 == 0;
  // CoolGuns leaves the count alone while VariantFlag is set, so adding 1 per shot is enough to
  // switch arms.
  gun(left ? l : r, left ? lo : ro, a, kHeavyRound);
  ++GunHeat;
  CubWalker::SoundAlong(this, 94, 0, l, a, CubPose{}, 0, 16000, 180000, 255);
  *fire_delay = 1;
  return true;
}
