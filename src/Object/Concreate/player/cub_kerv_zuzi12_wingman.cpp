/*
 * Drives a computer-controlled Type-12 walker that fights on either side: Side 1 is the enemy, and
 * the friendly ones also follow the player and report by radio. ReviewTactic amends the situation
 * it is given, ChooseTactic turns it into a movement mode, the Enter and Update hooks set the
 * speeds, and Fire picks a weapon. Update poses the joints from the resulting state and handles
 * burners, flares and collapse before the base step. The stages talk through shared fields:
 * AbilityBits, SpeedBonus, TurnRate, TargetLooksAway and JumpRequest. StartDying and FinishDying
 * report the loss and settle the director's counts.
 */
#include "Object/Concreate/player/cub_kerv_zuzi12_wingman.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/Concreate/effects/cub_heat_haze.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_player_pose.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_rig.h"
#include "Object/Concreate/weapons/cub_bullet01.h"
#include "Object/Concreate/weapons/cub_bullet02.h"
#include "Object/Concreate/weapons/cub_bullet03.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace {

namespace Motion = CubWalkerMotion;

// Joint paths of the Type-12 tree.
constexpr std::uint32_t kBody = 1;
constexpr std::uint32_t kAimJoint = 3;
constexpr std::uint32_t kArm = 11;
constexpr std::uint32_t kGunArm = 12;
constexpr std::uint32_t kGun = 121;
constexpr std::uint32_t kBurners[2] = {13, 14};
constexpr std::uint32_t kLeftLeg = 21, kLeftShin = 211, kLeftFoot = 2111;
constexpr std::uint32_t kRightLeg = 22, kRightShin = 221, kRightFoot = 2211;
constexpr std::int32_t kMuzzlePoint = 47;
constexpr std::int32_t kNozzlePoint = 5;
constexpr std::int32_t kSolePoint = 8;

// Objects it makes.
constexpr std::int32_t kGunRound = 40000;
constexpr std::int32_t kMgRound = 40001;
constexpr std::int32_t kRocket = 40002;
constexpr std::int32_t kMissile = 40010;
constexpr std::int32_t kBurningFragment = 33000;
constexpr std::int32_t kLastingFire = 33001;
constexpr std::int32_t kFlare = 33002;
constexpr std::int32_t kDust = 31006;
constexpr std::int32_t kShockWave = 31007;
constexpr std::int32_t kDebris = 31004;
constexpr std::int32_t kMuzzleFlash = 31009;
constexpr std::int32_t kGunSmoke = 31010;
constexpr std::int32_t kImpactMark = 31014;
constexpr std::int32_t kBlastPreset = 31015;
constexpr std::int32_t kFlash = 32000;
constexpr std::int32_t kBigSmoke = 32001;
constexpr std::int32_t kHeatHaze = 32009;
constexpr std::int32_t kMuzzleBlast = 32012;
constexpr std::int32_t kSmokePuff = 38001;

constexpr std::int32_t kStructureClass = 2;
// Engaging: beyond kFarBand head for the target, within kNearBand keep it at
// 110 degrees, between keep it abeam. A target whose back is turned is closed
// in on only down to kCloseInStop: from there a turn at the full rate onto the
// circle ends outside the near band. Closing in right up to it turned the unit
// 110 degrees away each time it crossed, and back in once it was out again: a
// weave at the full turn rate, its feet sliding through every turn.
constexpr std::uint32_t kFarBand = 35000;
constexpr std::uint32_t kNearBand = 20000;
constexpr std::uint32_t kCloseInStop = kNearBand + 4000;
constexpr std::uint8_t kCcvMachineKind = 3;

std::int32_t Wrap(std::int32_t a) { return CubCommonCalc_CL::NormalizeAngle(a); }

// trunc(|v| / 300 * k), at most k.
std::int32_t Share(std::int32_t v, std::int32_t k) {
  // The sign is dropped and the result capped: with k = 1000, v = -150 gives 500, and v = 450
  // would give 1500 but returns 1000.
  const auto s = static_cast<std::int32_t>(static_cast<float>(std::abs(v)) / 300.0f *
                                           static_cast<float>(k));
  return std::min(s, k);
}

// trunc(v / 300 * k), signed and unbounded.
std::int32_t Scaled(std::int32_t v, std::int32_t k) {
  // Keeps the sign and has no cap, so callers limit it where they need to: v = -150 with k = -1500
  // gives 750.
  return static_cast<std::int32_t>(static_cast<float>(v) / 300.0f * static_cast<float>(k));
}

// The pose is taken by value, so the caller's copy is untouched and its other fields, such as
// distance, pass through.
CubPose Plus(CubPose p, std::int32_t x, std::int32_t y, std::int32_t z) {
  p.x += x;
  p.y += y;
  p.z += z;
  return p;
}

CubPose Velocity(std::int32_t x, std::int32_t y, std::int32_t z) { return Plus(CubPose{}, x, y, z); }

// Reads the joint first so that its heading and roll keep their values; only pitch is replaced.
void SetX(CubJointManager_CL& j, std::uint32_t path, std::int32_t x) {
  CubAngles a = j.GetJointAngles(path);
  a.pitch = x;
  j.SetJointAngles(path, a);
}

void SetZ(CubJointManager_CL& j, std::uint32_t path, std::int32_t z) {
  CubAngles a = j.GetJointAngles(path);
  a.roll = z;
  j.SetJointAngles(path, a);
}

// Null when there is no joint tree, no such joint, or no part on it. Callers test for that, which
// is how a machine without a gun gets through the firing code.
CubObjBase_CL* PartOn(CubJointManager_CL* j, std::uint32_t path) {
  const CubJointNode* node = j ? j->FindJoint(path) : nullptr;
  return node ? node->part : nullptr;
}

}  // namespace

// ---- object base slots ----

void CubKervZuzi12Wingman_CL::BuildModel(std::uint8_t /*far_flag*/) {
  // The root is just two points on a vertical line, 5 units either side of the origin.
  Points[0] = CubModelPoint{};
  Points[0].y = -5;
  Points[1] = CubModelPoint{};
  Points[1].y = 5;
}

std::int32_t CubKervZuzi12Wingman_CL::GetTypeId() {
  // Side is tested first, so an enemy keeps the enemy id even with AlternateId set.
  if (Side != 0) return kEnemyId;
  return AlternateId == 1 ? kSecondWingmanId : kWingmanId;
}

void CubKervZuzi12Wingman_CL::SetMachineFlag(CubMachineFlag flag) {
  // Has to come after Init3d, which sets AlternateId back to 0.
  if (flag == CubMachineFlag::SecondWingman) AlternateId = 1;
}

void CubKervZuzi12Wingman_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                     const int* texture_table) {
  CubObjBase_CL::ModelPoints = Points;
  ModelPointCount = 2;
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(kHitPoints);
  std::memset(Name, 0, sizeof Name);
  std::strncpy(Name, "TYPE-12", sizeof Name - 1);
  HudCategory = 2;
  DrawDistance = 67200;
  FadeBand = 6000;
  DetailDistance = 67200;
  EngagementRange = 130000;
  SetStateFlags(110);
  SetSensorRanges(90000, 2000, 35000);
  SetAimJoints(3, 3);
  SetSlopeLimits(0.3, 1.0);

  TargetLooksAway = ArrivalReported = Collapsing = 0;
  FlareCount = kFlares;
  FlareTimer = 0;
  Rockets = kRockets;
  ContactReported = 0;
  Missiles = kMissiles;
  MissileCooldown = KeepCourse = ActiveInEnding = 0;
  TurnRate = 0;
  StrideLevel = 0;
  SpeedBonus = 0;
  TacticMode = TacticHold = 0;
  AlternateId = 0;
  HitCounter = 0;
  // With no node remembered, the first route node counts as a change in ReviewTactic.
  LastRouteNode = nullptr;
  LookAroundOn = 1;
  LeadDivisor = 3500;
  FlagWord = 47;
}

CubBoundingBox CubKervZuzi12Wingman_CL::GetBoundingBox() {
  std::int32_t k = 300;
  if (JointManager) {
    // Y grows downwards, so the largest offset belongs to the lower foot. Feet at 450 and 620 give
    // k = 620; a foot at 1100 is held to 900, and with no feet k stays 300.
    std::int32_t lowest = INT32_MIN;
    for (std::uint32_t foot : {kLeftFoot, kRightFoot}) {
      if (CubObjBase_CL* part = PartOn(JointManager, foot))
        lowest = std::max(lowest, part->GetPointWorld(kSolePoint).y - Pose.y);
    }
    if (lowest != INT32_MIN) k = std::clamp(lowest, 300, 900);
  }
  return CubBoundingBox::Upright(-300, -300, 600, 600, k, 1200);
}

void CubKervZuzi12Wingman_CL::SetWaypointAhead(std::int32_t heading) {
  // Scripted invulnerable machines keep their course when hit.
  CubWalker::SetWaypointAheadIfMortal(this, heading);
}

void CubKervZuzi12Wingman_CL::OnMessage(std::uint32_t message) {
  switch (message) {
    // Read in ChooseTactic: on a route it stops a blocked line ahead from switching the mode to 5.
    case 0: KeepCourse = 1; break;
    // A bonus of -150 holds the dash to 250 and the jump to 300, and raises the turn limit to 500.
    // Update does not let a negative bonus fade; it only climbs on a squad node when the player's
    // machine kind is 3.
    case 1: SpeedBonus = -150; break;
    case 2: ScriptedShot(); break;
    case 3: ScriptedDistantExplosion(); break;
    case 4: ActiveInEnding = 1; break;
    case kFreezeMessage:
    case kWireViewMessage: CubGameObject_CL::OnMessage(message); break;
    default: break;  // scripts may send numbers meant for other machines
  }
}

// Makes the flash, smoke, blast and sounds of a gun shot but no round, and uses up no ammunition.
void CubKervZuzi12Wingman_CL::ScriptedShot() {
  // The tutorial partners carry no gun: no muzzle, no shot.
  CubObjBase_CL* gun = PartOn(JointManager, kGun);
  CubObjBase_CL* holder = PartOn(JointManager, kAimJoint);
  if (!gun || !holder) return;
  const CubPose muzzle = gun->GetPointWorld(kMuzzlePoint);
  CubAngles a = holder->GetWorldAngles();
  a.pitch += Angles.pitch;
  a.heading += Angles.heading;
  // Forward is negative z, so this is a step of 450 units ahead of the muzzle. RotateVector takes
  // the angles by pointer and gets a copy, which leaves a intact for the effects below.
  CubPose ahead = Velocity(0, 0, -450);
  CubAngles turn = a;
  CubCommonCalc_CL::RotateVector(&ahead, &turn);
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(kMuzzleFlash, muzzle, a, 0);
  factory.CreateObject(kGunSmoke, muzzle, a, 0);
  CubObjBase_CL* blast =
      factory.CreateObject(kMuzzleBlast, Plus(muzzle, ahead.x, ahead.y, ahead.z), a, 0);
  if (auto* e = dynamic_cast<CubCommonEffect_CL*>(blast)) e->Speed = ForwardSpeed;
  CubWalker::SoundAt(this, 28, 0, muzzle, CubPose{}, 0, 36000, 360000, 400);
  CubWalker::SoundAt(this, 104, 0, muzzle, CubPose{}, 0, 36000, 360000, 400);
}

void CubKervZuzi12Wingman_CL::ScriptedDistantExplosion() {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  // A fixed place in the world, independent of where this machine stands.
  const CubPose e = Velocity(70000, -37000, 300000);
  factory.CreateObject(kFlash, e, Angles, 0);
  // Eight puffs, at 0 to 308 degrees in steps of 44, on a ring of radius 900 around the flash. At
  // 0 degrees the puff sits at x 70000, z 299100.
  for (std::int32_t a = 0; a <= 308; a += 44) {
    const float r = CubToRadians(a * 100);
    const CubPose at = Velocity(static_cast<std::int32_t>(70000.0f - 900.0f * std::sin(r)), -37000,
                                static_cast<std::int32_t>(300000.0f - 900.0f * std::cos(r)));
    const CubAngles ang{static_cast<std::int32_t>(500.0f * std::sin(r)), 100 * a,
                        100 * GetRand(360)};
    if (auto* p = dynamic_cast<CubCommonEffect_CL*>(factory.CreateObject(kSmokePuff, at, ang, 0))) {
      p->ScaleStart = 20.0;
      p->ScaleEnd = 80.0;
      p->Speed = 20;
      p->SpeedStep = 0;
      p->Spin = 0;
      p->Life = 120 + GetRand(120);
    } else {
      GetRand(120);  // the draw stays in step whatever answers the id
    }
  }
  for (int i = 0; i < 6; ++i) {
    CubAngles ang;
    ang.pitch = 100 * (GetRand(90) - 90);
    ang.heading = 100 * GetRand(360);
    ang.roll = 100 * GetRand(360);
    CubObjBase_CL* made = factory.CreateObject(kSmokePuff, e, ang, 0);
    // All three numbers are drawn before the cast, so the random sequence advances equally whether
    // or not the object is an effect.
    const std::int32_t speed = 20 + GetRand(20);
    const std::int32_t k = 20 + GetRand(20);
    const std::int32_t life = 120 + GetRand(140);
    if (auto* p = dynamic_cast<CubCommonEffect_CL*>(made)) {
      p->Speed = speed;
      p->SpeedStep = 0;
      p->Spin = 0;
      p->ScaleStart = k;
      p->ScaleEnd = k + 80;
      p->Life = life;
    }
  }
  // The sound is placed halfway between the world origin and the explosion.
  CubWalker::SoundAt(this, 78, 0, Velocity(35000, -18500, 150000), CubPose{}, 0, 36000, 360000,
                     800);
}

// ---- the frame ----

void CubKervZuzi12Wingman_CL::Update() {
  // While frozen only the base step runs: bonus, pose, flare timer and missile cooldown all hold
  // their values.
  if (Frozen) {
    CubGameObject_CL::Update();
    return;
  }

  // 1. Speed bonus.
  if (SpeedBonus <= -100) CubWalker::SoundAtSelf(this, 105, 1, 36000, 40000, 255);
  const bool squad_node = RouteList && RouteList->sequence >= 254;
  // On a squad node the bonus climbs by 2 a frame up to 100, so from 0 it takes 50 frames.
  // Anywhere else a positive bonus drains at the same pace.
  if (squad_node && System->Director.MachineKind == kCcvMachineKind) {
    if (SpeedBonus < 100) SpeedBonus += 2;
  } else if (SpeedBonus > 0) {
    SpeedBonus -= 2;
  }

  // 2-3.
  if (Age == 0) CubWalker::StartMotion(this, Motion::kDash);
  // A weak hit adds 4 in TakeDamage and one is lost here per frame, so the counter only builds up
  // when weak hits come faster than one every four frames.
  if (HitCounter > 0) --HitCounter;

  // 4-8.
  PoseWingsBurnersAndLegs();

  // 9. Collapse of an unarmed machine.
  if (System->Director.GetState() != CubSceneState::Ending) {
    // AbilityBits of 0 marks the unarmed machine. Collapsing makes sure the motion starts once,
    // and later keeps the loss out of the kill report and the alive counts.
    if (!Collapsing && OnGround && AbilityBits == 0 && HitPoints > 0) {
      CubWalker::StartMotion(this, Motion::kCollapse);
      Collapsing = 1;
    }
    // Tested afresh: a machine that starts collapsing at age 120 or later
    // takes the blow on that same frame.
    if (Collapsing && Age >= 120) TakeDamage(1000, nullptr);
  }

  // 10-11.
  BurnerGlowAndExhaust();
  // 12-14.
  MissileWarningAndFlares();

  // 15.
  CubGameObject_CL::Update();
}

void CubKervZuzi12Wingman_CL::PoseWingsBurnersAndLegs() {
  // Only enemies open their wings in a dash; in a jump both sides do.
  const bool enemy_dash = MoveState == kStateDash && Side == 1;
  const bool jumping = MoveState == kStateJump;
  const std::int32_t t = AppliedTurn;

  // 6. The turn rate follows the driver's turn.
  const bool version105 = System->LogicVersion >= 105;
  // From logic version 105 on the rate follows the turn in a dash or a jump, before that in a dash
  // or a walk. In other states it drops straight to 0. This runs before the joint tree is tested,
  // so the rate is kept up even without one.
  const bool follows = MoveState == kStateDash ||
                       (version105 ? MoveState == kStateJump : MoveState == kStateWalk);
  TurnRate = follows ? CubPlayerPose::FollowTurn(TurnRate, t) : 0;

  if (!JointManager) return;
  CubJointManager_CL& j = *JointManager;

  // 4. Wings.
  if (jumping || enemy_dash) {
    CubKervZuzi12Rig::OpenWings(j);
  } else {
    CubKervZuzi12Rig::CloseWings(j);
  }

  // 5. Burners.
  if (jumping || enemy_dash || (MoveState == kStateDash && SpeedBonus > -100)) {
    // A turn lowers the stop of one burner only: burner 0 for a positive turn, burner 1 for a
    // negative one. At t = 150, d[0] is 750 and burner 0 stops at 7250 while burner 1 goes on to
    // 8000.
    const std::int32_t d[2] = {t > 0 ? Scaled(t, 1500) : 0, t < 0 ? Scaled(t, -1500) : 0};
    for (int i = 0; i < 2; ++i) {
      CubAngles a = j.GetJointAngles(kBurners[i]);
      a.pitch += 600;
      // Pitches of 18000 and more stand for negative angles; without the first test they would be
      // taken for overshoot and jump to the stop.
      if (a.pitch < 18000 && a.pitch > 8000 - d[i]) a.pitch = 8000 - d[i];
      j.SetJointAngles(kBurners[i], a);
    }
  } else {
    for (std::uint32_t b : kBurners) {
      CubAngles a = j.GetJointAngles(b);
      a.pitch -= 600;
      // From 8000 the burner is back at rest in 14 frames; the clamp catches the last step, which
      // would go from 200 to -400.
      if (a.pitch < 0) a.pitch = 0;
      j.SetJointAngles(b, a);
    }
  }

  // Strength of the lean, 0 to 1000, without direction; the sign of TurnRate picks the leg below.
  // A rate of -150 gives 500.
  const std::int32_t m = Share(TurnRate, 1000);
  // 7. Dash legs.
  if (MoveState == kStateDash && HitPoints > 0) {
    // One leg keeps the straight dash pose and the other folds with the turn. At m = 500 a
    // negative rate puts the right leg at pitch 34000, heading and roll 1500, with its shin at
    // 5500. At the full m of 1000 the pitch is 35000, still short of a whole turn.
    if (TurnRate < 0) {
      j.SetJointAngles(kLeftLeg, {33000, -1000, 35000});
      SetX(j, kLeftShin, 6000);
      SetX(j, kLeftFoot, 32000);
      j.SetJointAngles(kRightLeg, {33000 + 2 * m, m + 1000, m + 1000});
      SetX(j, kRightShin, 6000 - m);
      SetX(j, kRightFoot, 32000);
      j.SetJointAngles(kArm, {4 * m, -m, 0});
    } else if (TurnRate > 0) {
      j.SetJointAngles(kLeftLeg, {33000 + 2 * m, -m - 1000, 35000 - m});
      SetX(j, kLeftShin, 6000 - m);
      SetX(j, kLeftFoot, 32000);
      j.SetJointAngles(kRightLeg, {33000, 1000, 1000});
      SetX(j, kRightShin, 6000);
      SetX(j, kRightFoot, 32000);
      j.SetJointAngles(kArm, {4 * m, -m, 0});
    } else {
      j.SetJointAngles(kLeftLeg, {33000, -1000, 35000});
      SetX(j, kLeftShin, 6000);
      SetX(j, kLeftFoot, 32000);
      j.SetJointAngles(kRightLeg, {33000, 1000, 1000});
      SetX(j, kRightShin, 6000);
      SetX(j, kRightFoot, 32000);
      SetX(j, kArm, 0);
    }
  }

  // 8. Jump legs, once the crouch of the jump motion is over.
  if (version105 && jumping && HitPoints > 0 && j.GetMotionClock() > 13) {
    // Here too only one leg changes pitch: m = 500 gives it 1500, while the other leg just rolls
    // along. At a rate of 0 the joints are left as the jump motion set them.
    if (TurnRate < 0) {
      CubAngles a = j.GetJointAngles(kRightLeg);
      a.pitch = 2 * m + 500;
      a.roll = m;
      j.SetJointAngles(kRightLeg, a);
      SetZ(j, kLeftLeg, m);
      j.SetJointAngles(kArm, {5 * m, -m, -m});
    } else if (TurnRate > 0) {
      SetZ(j, kRightLeg, -m);
      CubAngles a = j.GetJointAngles(kLeftLeg);
      a.pitch = 2 * m + 500;
      a.roll = -m;
      j.SetJointAngles(kLeftLeg, a);
      j.SetJointAngles(kArm, {5 * m, -m, -m});
    }
  }
}

void CubKervZuzi12Wingman_CL::BurnerGlowAndExhaust() {
  const bool dashing = MoveState == kStateDash;
  const bool jumping = MoveState == kStateJump;
  if (!JointManager) return;
  // 10.
  CubKervZuzi12Rig::StepBurnerGlow(*JointManager, dashing && ForwardSpeed > 0 && SpeedBonus > -100,
                                   jumping);
  // 11. One burner every fourth frame.
  if (!(dashing || jumping)) return;
  // Ages 0, 8, 16 give the first burner and 4, 12, 20 the second; on other frames the path is 0
  // and nothing is made.
  const std::uint32_t burner = Age % 8 == 0 ? kBurners[0] : Age % 8 == 4 ? kBurners[1] : 0;
  CubObjBase_CL* part = burner ? PartOn(JointManager, burner) : nullptr;
  if (!part) return;
  CubObjBase_CL* haze =
      System->ObjectFactory.CreateObject(kHeatHaze, part->GetPointWorld(kNozzlePoint), Angles, 0);
  CubCommonCalc_CL& calc = System->CommonCalc;
  // The haze drifts around the machine's own speeds, with forward being negative z. The three
  // draws come before the cast, so their number does not depend on what the factory returned.
  const std::int32_t z = calc.Random(30) + 10 - ForwardSpeed;
  const std::int32_t y = calc.Random(10) + VerticalSpeed - 5;
  const std::int32_t x = calc.Random(10) + LateralSpeed - 5;
  if (auto* h = dynamic_cast<CubHeatHaze_CL*>(haze)) {
    h->VelocityZ = z;
    h->VelocityY = y;
    h->VelocityX = x;
  }
}

void CubKervZuzi12Wingman_CL::MissileWarningAndFlares() {
  // 12.
  if (MissileWarning == 1) {
    // With flares left, a warning starts the timer at 45 with a one in five chance per frame. Once
    // they are used up, the answer is a jump instead, at one in fifteen.
    if (FlareCount > 0) {
      if (GetRand(5) == 0) FlareTimer = 45;
    } else if (GetRand(15) == 0 && CanJump()) {
      JumpRequest = 1;
    }
  }
  // 13.
  if (FlareCount > 0 && (FlareTimer == 40 || FlareTimer == 37 || FlareTimer == 34)) {
    --FlareCount;
    // The releases at 40, 37 and 34 are three frames apart, so Age changes between odd and even
    // each time and the flares leave on alternate sides, about 85 to 95 degrees off the heading.
    const std::int32_t h = Age % 2 == 1 ? Angles.heading + 8500 + GetRand(1000)
                                        : Angles.heading - 8500 - GetRand(1000);
    CubObjBase_CL* flare = System->ObjectFactory.CreateObject(kFlare, Pose, {8000, h, 0}, 0);
    // The flare leaves with the machine's own speeds as its first drift.
    if (auto* f = dynamic_cast<CubFlare_CL*>(flare)) {
      f->Velocity[0] = LateralSpeed;
      f->Velocity[1] = VerticalSpeed;
      f->Velocity[2] = ForwardSpeed;
    }
    CubWalker::SoundAtSelf(this, 61, 0, 36000, 50000, 255);
  }
  // 14.
  if (FlareTimer > 0) --FlareTimer;
  if (MissileCooldown > 0) --MissileCooldown;
}

// ---- damage and dying ----

void CubKervZuzi12Wingman_CL::TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) {
  // Taken before the base class applies the damage, so that the test below is true only for the
  // blow that brings the hit points to 0.
  const std::uint32_t before = HitPoints;
  CubGameObject_CL::TakeDamage(amount, attacker);

  if (before > 0 && HitPoints == 0 && MoveState == kStateJump && Side == 1 && attacker) {
    const std::int32_t kind = System->Director.MachineKind;
    const std::int32_t round = attacker->GetTypeId();
    // The attacker's type is compared with round ids, so the round itself is what counts. Machine
    // kinds 0, 4 and 5 need a gun round, kinds 1 and 2 an MG round; the tally stops at 255.
    const bool counts = ((kind == 0 || kind == 4 || kind == 5) && round == kGunRound) ||
                        ((kind == 1 || kind == 2) && round == kMgRound);
    std::uint8_t& kills = System->Director.MedalStats[CubMedalStat::GlidingMachineKills];
    if (counts && kills < 255) ++kills;
  }

  // Below 80 a hit only raises the counter; from 80 to 199 it may start a weave of 30. Hits of 200
  // or more, or any hit while the counter is above 100, ask for a jump. After 26 quick weak hits
  // the counter is 104, and the next one triggers it.
  if (amount < 200 && HitCounter <= 100) {
    if (amount < 80) {
      HitCounter = static_cast<std::uint8_t>(HitCounter + 4);
    } else if ((AbilityBits & kAbilityWeave) && WeaveCountdown == 0 && WasOnGround) {
      WeaveCountdown = 30;
    }
    return;
  }
  if (CanJump()) {
    JumpRequest = 1;
    WeaveCountdown = 0;
  }
}

// First stage of dying: blast, debris and a countdown of 30 handed back to the caller. The kill is
// reported here, but the alive count is only lowered in FinishDying.
void CubKervZuzi12Wingman_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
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
  CubWalker::StartMotion(this, MoveState == kStateJump ? Motion::kDieInJump : Motion::kStand);
  SetModelOffset(CubPose{});
  if (!Collapsing)
    System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::WalkingMachine);
}

void CubKervZuzi12Wingman_CL::DyingStep(std::int32_t* dying_countdown) {
  CubWalker::DyingStep(this, *dying_countdown);
}

// Last stage of dying. It lowers the alive count, so it must run once per machine.
void CubKervZuzi12Wingman_CL::FinishDying() {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (CubObjBase_CL* mark = factory.CreateObject(kImpactMark, Pose, JointAngles, 0))
    mark->SetScale(10.0);
  factory.CreateObject(kLastingFire, Pose, Angles, 0);
  factory.CreateObject(kBlastPreset, Pose, Angles, 0);
  factory.CreateObject(kFlash, Pose, Angles, 0);
  for (int i = 0; i < 3; ++i) {
    CubPose at = Pose;
    at.x += GetRand(300) - 150;
    at.y += GetRand(300) - 150;
    at.z += GetRand(300) - 150;
    factory.CreateObject(kBigSmoke, at, Angles, 0);
  }
  factory.CreateObject(kShockWave, Plus(Pose, 0, 390, 0), Angles, 0);
  const std::int32_t puffs = 6 + GetRand(3);
  for (std::int32_t i = 0; i < puffs; ++i) {
    CubPose at = Pose;
    at.x += GetRand(2000) - 1000;
    at.y += GetRand(2000) - 1000;
    at.z += GetRand(2000) - 1000;
    const CubAngles ang{36000, 36000, 100 * GetRand(360)};
    CubObjBase_CL* made = factory.CreateObject(kSmokePuff, at, ang, 0);
    // Drawn ahead of the cast, as in the distant explosion, so each puff uses the same number of
    // draws.
    const std::int32_t speed = GetRand(50);
    const std::int32_t start = 10 + GetRand(5);
    const std::int32_t end = 40 + GetRand(20);
    const std::int32_t life = 25 + GetRand(6);
    if (auto* p = dynamic_cast<CubCommonEffect_CL*>(made)) {
      p->Speed = speed;
      p->SpeedStep = 0;
      p->Spin = 0;
      p->ScaleStart = start;
      p->ScaleEnd = end;
      p->Life = life;
    }
  }
  const std::int32_t fragments = 5 + GetRand(5);
  for (std::int32_t i = 0; i < fragments; ++i) factory.CreateObject(kBurningFragment, Pose, Angles, 0);
  const std::int32_t debris = 20 + GetRand(20);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(kDebris, Pose, Angles, 0);
  CubWalker::SoundAtSelf(this, 35, 0, 36000, 180000, 400);
  // The unarmed partners never joined the count, so their collapse leaves it alone.
  if (Collapsing) return;
  CubGameDirector_CL& d = System->Director;
  // Side 1 is taken off the enemy count, any other side off the friendly one.
  --(Side == 1 ? d.EnemyAliveCount : d.FriendlyAliveCount);
}

// ---- movement hooks ----

void CubKervZuzi12Wingman_CL::EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  // Leaves the collapse motion running instead of replacing it with the stand.
  if (Collapsing) return;
  CubWalker::StartMotion(this, Motion::kStand);
  SetModelOffset(CubPose{});
}

void CubKervZuzi12Wingman_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  CubWalker::EnterWalkMotion102(this, countdown);
}

void CubKervZuzi12Wingman_CL::EnterDash(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  CubWalker::EnterDashMotion101(this, countdown);
}

void CubKervZuzi12Wingman_CL::ExitDash(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::ExitDash(this);
}

void CubKervZuzi12Wingman_CL::Dust(std::uint32_t every) {
  // Age is divided by every, so it must not be 0.
  if (!OnGround || Age % every != 0) return;
  if (std::int64_t{Pose.distance} > std::int64_t{DrawDistance}) return;
  System->ObjectFactory.CreateObject(kDust, Plus(Pose, 0, 500, 0), Angles, 0);
}

void CubKervZuzi12Wingman_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // PhysicsStep takes 20 off again, so the two together gain 4. The cap also works downwards: a
  // machine coming out of a dash at 400 is at 100 after one call.
  ForwardSpeed = std::min(ForwardSpeed + 24, 100);
  ++StrideLevel;
  const bool cannot_dash = !(AbilityBits & kAbilityDash) || SlopeLimited;
  // A machine that has somewhere to go but cannot dash gets its countdown set back to 15 on each
  // call, which keeps the walk from running out.
  if (sit->tactic != kTacticHold && (sit->target || sit->tactic == kTacticRoute) && cannot_dash)
    *countdown = 15;
  Dust(6);
  if (Age % 9 == 3) CubWalker::SoundAtSelf(this, 62, 0, 36000, 50000, 255);
}

void CubKervZuzi12Wingman_CL::UpdateDash(CubAiSituation* sit, std::int32_t* countdown) {
  // SpeedBonus moves the cap: 400 without a bonus, 500 at +100 and 250 at -150.
  ForwardSpeed = std::min(ForwardSpeed + 34, SpeedBonus + 400);
  ++StrideLevel;
  if (sit->target && sit->tactic != kTacticHold && (AbilityBits & kAbilityDash)) *countdown = 18;
  Dust(2);
  if (!IsRemoved()) {
    CubWalker::SoundAt(this, 65, 1, Pose, Velocity(LateralSpeed, VerticalSpeed, ForwardSpeed), 0,
                       36000, 50000, 255);
  }
}

void CubKervZuzi12Wingman_CL::ShockWaveBelow() {
  CubPose at = Pose;
  // One less in y is one unit above the ground. Without a ground the wave appears at the machine's
  // own height.
  if (const CubGround_CL* ground = System->ObjectManager.GetGround())
    at.y = ground->HeightAt(Pose.x, Pose.y, Pose.z) - 1;
  System->ObjectFactory.CreateObject(kShockWave, at, Angles, 0);
}

void CubKervZuzi12Wingman_CL::EnterJump(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  // Negative y is up, so the jump starts at full climbing speed. A weave still running is
  // cancelled below.
  VerticalSpeed = -500;
  *countdown = 75;
  WeaveCountdown = 0;
  CubWalker::StartMotion(this, Motion::kJump);
  ShockWaveBelow();
  // A cone pointing backwards.
  CubWalker::SoundAt(this, 25, 0, Pose, CubPose{}, 18000, 16000, 60000, 255);
}

void CubKervZuzi12Wingman_CL::UpdateJump(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  // While rising, the 30 added here works against the 45 of PhysicsStep, so the climb loses 15 per
  // pair of steps: -500 becomes -455, then -485, then -440. Once falling, the speed is set back to
  // 30 each time, which makes a slow glide instead of a free fall.
  if (VerticalSpeed < 0) {
    VerticalSpeed -= 30;
  } else if (VerticalSpeed > 0) {
    VerticalSpeed = 30;
  }
  if (VerticalSpeed < -500) VerticalSpeed = -500;
  ForwardSpeed = std::min(ForwardSpeed + 34, SpeedBonus + 450);
}

void CubKervZuzi12Wingman_CL::OnLanding() {
  CubWalker::SoundAtSelf(this, 66, 0, 36000, 50000, 350);
  ShockWaveBelow();
}

void CubKervZuzi12Wingman_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  // Drag acts on forward motion only and stops at 0, so it cannot push the machine backwards.
  // Falling speed is limited to 600.
  if (ForwardSpeed > 0) ForwardSpeed = std::max(ForwardSpeed - 20, 0);
  VerticalSpeed = std::min(VerticalSpeed + 45, 600);
}

// ---- tactics ----

void CubKervZuzi12Wingman_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                           std::int32_t* turn_limit) {
  const bool jumping = MoveState == kStateJump;
  *turn_limit = SpeedBonus < -100 ? 500 : jumping ? 200 : 300;
  // Counts down on each call, and is separate from TacticHoldCountdown, which is set further down.
  if (TacticHold > 0) --TacticHold;

  // Stores the choice for the next 30 calls. Only the route and follow branches look at it; the
  // fighting branch chooses anew on each call.
  auto remember = [&](std::uint8_t m) {
    *mode = m;
    TacticMode = m;
    TacticHold = 30;
  };

  if (sit->tactic == kTacticRoute) {
    if (TacticHold > 0) {
      *mode = TacticMode;
      return;
    }
    remember(2);
    // Only the aim heading is filled in, with the machine's own, so the test looks straight ahead
    // instead of towards a target.
    CubAiSituation ahead;
    ahead.aimHeading = Angles.heading;
    if (!IsLineClear(&ahead) && KeepCourse == 0) remember(5);
    return;
  }

  CubObjBase_CL* player = System->ObjectManager.GetPlayer();
  // The player as a friendly machine's target means following, not fighting: mode 2 beyond 25000
  // and mode 5 closer in.
  if (sit->target && sit->target == player && Friendly()) {
    if (TacticHold > 0) {
      *mode = TacticMode;
    } else {
      remember(sit->targetDistance > 25000 ? 2 : 5);
    }
    return;
  }

  // Outside a jump, a target at 30000 gives mode 2 if it looks away and 4 if not; at 22000 it
  // gives 4 either way, being inside kCloseInStop, and at 18000 it gives 6.
  const std::uint32_t d = sit->targetDistance;
  if (jumping) {
    *mode = 2;
  } else if (d > kFarBand) {
    *mode = 2;
  } else if (d > kNearBand) {
    *mode = TargetLooksAway && d > kCloseInStop ? 2 : 4;
  } else {
    *mode = 6;
  }
  if (!IsLineClear(sit) && GetRand(20) == 0) {
    *mode = 1;
    TacticHoldCountdown = 15;
  }
  // These bounds are about -60 to -21 degrees once wrapped: an aim pitch of -3000 becomes 33000
  // and qualifies. The test comes last, so mode 6 also replaces the mode 1 chosen just above.
  const std::int32_t pitch = Wrap(sit->aimPitch);
  if (pitch >= 30001 && pitch <= 33899 && sit->yawError > 100) *mode = 6;
}

void CubKervZuzi12Wingman_CL::ReportArrival() {
  // Speaks only for the first friendly wingman, and only while the player has control. The callers
  // set ArrivalReported beforehand, so a report held back here is not tried again at once.
  CubObjBase_CL* player = System->ObjectManager.GetPlayer();
  if (player && Friendly() && AlternateId == 0 && player->IsInputEnabled())
    System->SoundManager.QueueRadioMessage(kArrivalReport, ObjectId, 0, 0);
}

// Works on the situation in numbered steps whose order matters: step 6 may drop the target, step 7
// looks for something to do without one, and steps 8 and 9 judge whatever target is left. The
// early returns skip all of the later steps.
void CubKervZuzi12Wingman_CL::ReviewTactic(CubAiSituation* sit) {
  // 1.
  if (MoveState == kStateJump || HitPoints == 0) return;
  const std::int64_t frame = System->FrameCounter;
  auto time_to_walk = [&](const CubWaypoint* w) {
    // True when the frames left exceed the radius divided by 400, the dash's cap without a bonus.
    // A radius of 40000 needs more than 100 frames. In 64 bits an expired timeout simply comes out
    // negative.
    return std::int64_t{w->timeout} - frame > std::int64_t{w->radius / 400};
  };
  // 2.
  if (System->Director.GetState() == CubSceneState::Ending && !ActiveInEnding) {
    if (RouteList && time_to_walk(RouteList)) AbilityBits &= ~kAbilityDash;
    return;
  }
  // 3.
  if (RouteList != LastRouteNode) {
    // The node is remembered even when it is null, so a route that ends and starts again is seen
    // as new. Only the node kinds listed below allow another arrival report.
    LastRouteNode = RouteList;
    if (RouteList) {
      const std::uint8_t kind = RouteList->kind;
      if (((kind == 1 || kind == 2) && RouteList->sequence == 255) || kind == 4 || kind == 5)
        ArrivalReported = 0;
    }
  }
  // 4. Pressure jump.
  const std::int32_t n = ThreatCount;
  // The more threats, the likelier the jump: three of them with AimedAt set give one in 240, two
  // without it one in 280. The odds never get better than one in 20.
  if (n >= 2) {
    const std::int32_t v = AimedAt ? 20 * n : 10 * n;
    if (GetRand(std::max(20, 300 - v)) == 0 && CanJump()) {
      JumpRequest = 1;
      return;
    }
  }
  // 5.
  if (AbilityBits != 0) AbilityBits |= kAbilityDash;
  // 6.
  if (sit->target && sit->target->GetCollisionClass() == kStructureClass &&
      sit->targetDistance > 60000) {
    // Distance and bearing go with the target, so the later steps do not work with values from a
    // dropped structure.
    sit->target = nullptr;
    sit->targetDistance = 0;
    sit->targetBearing = 0;
    sit->tactic = kTacticHold;
  }
  // 7.
  if (!sit->target) {
    if (const CubWaypoint* w = RouteList) {
      const std::uint8_t kind = w->kind;
      if (kind == 0) {
        // Step 5 gives the dash back on the next review as long as another ability bit is set, so
        // this holds the machine to a walk only while there is time to spare.
        if (time_to_walk(w)) AbilityBits &= ~kAbilityDash;
      } else if ((kind == 1 || kind == 2 || kind == 4 || kind == 5) && w->sequence == 255) {
        // Measured over the ground in x and z; height does not matter for arriving.
        const auto d = static_cast<std::uint32_t>(Hypot2D(w->x - Pose.x, w->z - Pose.z));
        if (d <= w->radius && ArrivalReported == 0) {
          ArrivalReported = 1;
          ReportArrival();
        }
      }
    } else if (Friendly()) {
      CubObjBase_CL* player = System->ObjectManager.GetPlayer();
      if (player && player->GetTypeId() == 0) {
        // The player becomes the target only to be followed: ChooseTactic has its own branch for
        // this, and Fire refuses to shoot at him. Up to 15000 the machine walks, up to 20000 it
        // holds, and beyond that it closes in.
        sit->target = player;
        sit->targetDistance = static_cast<std::uint32_t>(Distance3D(Pose, player->Pose));
        const CubAngles dir = FacingAngles(Pose, player->Pose);
        sit->targetBearing = AngleDiff(Angles.heading, dir.heading);
        sit->yawError = 0;
        sit->pitchError = 0;
        if (sit->targetDistance <= 15000) AbilityBits &= ~kAbilityDash;
        if (sit->targetDistance > 20000) {
          sit->tactic = kTacticEngage;
        } else {
          sit->tactic = kTacticHold;
          if (ArrivalReported == 0 && Age > 150) {
            ArrivalReported = 1;
            ReportArrival();
          }
        }
      }
    }
  }
  // 8.
  TargetLooksAway = 0;
  if (sit->tactic == kTacticEngage && sit->target && sit->targetDistance >= 20000 &&
      sit->targetDistance <= 50000) {
    const CubAngles dir = FacingAngles(Pose, sit->target->Pose);
    // The target looks away when its heading is within 30 degrees of the direction from here to
    // it. Heading 9000 against direction 11000 differs by 2000 and counts; the machine then walks
    // up instead of dashing.
    if (std::abs(AngleDiff(sit->target->Angles.heading, dir.heading)) <= 3000) {
      AbilityBits &= ~kAbilityDash;
      TargetLooksAway = 1;
    }
  }
  // 9. Lead.
  if (sit->tactic == kTacticEngage && sit->target &&
      (sit->target->AirFlag != 0 || GetSkillLevel() == 10)) {
    // One frame of target motion per 4000 units of distance: at 40000 the aim point shifts by ten
    // frames' worth, and below 4000 not at all.
    const std::int32_t k = Distance3D(Pose, sit->target->Pose) / 4000;
    const CubPose m = sit->target->GetFrameDisplacement();
    const CubPose aim = Plus(sit->target->Pose, -m.x * k, -m.y * k, -m.z * k);
    const CubAngles dir = FacingAngles(Pose, aim);
    sit->pitchError = AngleDiff(sit->aimPitch, dir.pitch);
    sit->yawError = AngleDiff(sit->aimHeading, dir.heading);
  }
}

void CubKervZuzi12Wingman_CL::UpdatePosture(CubAiSituation* sit) {
  if (Blocked && sit->target && CanJump()) JumpRequest = 1;
  if (HitPoints == 0) return;
  if (MoveState == kStateDash) {
    // UpdateWalk and UpdateDash add one per call and the cap is applied here, so going from dash
    // to walk cuts 20 to 14 at once, while other states let it sink one by one.
    StrideLevel = std::min<std::uint32_t>(StrideLevel, 20);
  } else if (MoveState == kStateWalk) {
    StrideLevel = std::min<std::uint32_t>(StrideLevel, 14);
  } else if (StrideLevel > 0) {
    --StrideLevel;
  }
  if (!JointManager) return;
  CubJointManager_CL& j = *JointManager;
  const CubAngles a3 = j.GetJointAngles(kAimJoint);
  // Rolls the body by a seventh of the aim heading, signed, then by up to 500 against the turn.
  // Heading 7000 gives 1000, and a rate of 150 brings it to 750; heading 29000 gives -1000.
  std::int32_t b = a3.heading <= 17999 ? a3.heading / 7 : -((36000 - a3.heading) / 7);
  if (TurnRate > 0) {
    b -= std::min(500, Scaled(TurnRate, 500));
  } else {
    b += std::min(500, Scaled(TurnRate, -500));
  }
  const auto stride = static_cast<std::int32_t>(StrideLevel);
  // The body leans 100 per stride level, up to 2000 in a dash, and the gun arm tilts back by the
  // same amount so the lean does not carry the gun down with it.
  j.SetJointAngles(kBody, {a3.pitch + 100 * stride, a3.heading, b});
  j.SetJointAngles(kGunArm, {-100 * stride, 0, 0});
}

void CubKervZuzi12Wingman_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                           std::int32_t* yaw_step, std::int32_t* up_limit,
                                           std::int32_t* down_limit, std::int32_t* yaw_limit) {
  if (MoveState == kStateJump) {
    *pitch_step = 600;
    *yaw_step = 300;
    *up_limit = 2300;
    *down_limit = 5000;
    *yaw_limit = 3000;
  } else {
    *pitch_step = 200;
    *yaw_step = 400;
    *up_limit = 2300;
    *down_limit = 2000;
    *yaw_limit = 10000;
  }
  // Comes after both cases, so it replaces the yaw step of a jump as well.
  if (SpeedBonus < -100 && AttackPointCountdown > 0) *yaw_step = 700;
}

// ---- firing ----

bool CubKervZuzi12Wingman_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  CubObjBase_CL* target = sit->target;
  // A refusal returns before any ammunition is spent, with fire_delay left as it was. Once past
  // the gun check below, every path fires and returns true.
  if (Age < 60 || !target) return false;
  if (System->ObjectManager.CheckLineOfSight(Pose, target->Pose) != 255) return false;
  if (Friendly() && target == System->ObjectManager.GetPlayer()) return false;
  if (sit->targetDistance > EngagementRange) return false;
  // The tutorial partners carry no gun.
  CubObjBase_CL* gun = PartOn(JointManager, kGun);
  CubObjBase_CL* holder = PartOn(JointManager, kAimJoint);
  if (!gun || !holder) return false;

  // Placed after all the refusals, so the one contact report goes out together with an actual
  // shot.
  if (!ContactReported && Friendly() && AlternateId == 0) {
    ContactReported = 1;
    System->SoundManager.QueueRadioMessage(kContactReport, ObjectId, 0, 0);
  }

  const CubPose muzzle = gun->GetPointWorld(kMuzzlePoint);
  CubAngles a = holder->GetWorldAngles();
  a.pitch += Angles.pitch - 90;
  a.heading += Angles.heading;
  const auto distance = static_cast<std::int32_t>(sit->targetDistance);
  // The correction is applied before the step is turned, so the launch point lies on the corrected
  // line of fire.
  AimCorrection(GetSkillLevel() != 0 ? 1 : 0, kGunRound, &a, distance);
  CubPose step = Velocity(0, 0, -450);
  CubAngles turn = a;
  CubCommonCalc_CL::RotateVector(&step, &turn);
  const CubPose launch = Plus(muzzle, step.x, step.y, step.z);
  const CubPose own_motion = Velocity(LateralSpeed, VerticalSpeed, ForwardSpeed);
  CubObjectFactory_CL& factory = System->ObjectFactory;
  // Accepts null, since the factory's result is passed on unchecked. The shot carries this
  // machine's id and type as its owner.
  auto own = [&](CubObjBase_CL* shot) {
    if (!shot) return;
    shot->OwnerId = ObjectId;
    shot->OwnerType = GetTypeId();
  };

  if (target->AirFlag != 0) {
    // Airborne targets beyond 30000 get a missile at most every 60 frames. In between, closer in,
    // or with none left, the MG fires with a delay of 1.
    if (MissileCooldown == 0 && Missiles > 0 && sit->targetDistance > 30000) {
      --Missiles;
      MissileCooldown = 60;
      CubObjBase_CL* missile = factory.CreateObject(kMissile, launch, a, 0);
      if (auto* m = dynamic_cast<CubGameObject_CL*>(missile)) {
        m->ForwardSpeed = ForwardSpeed;
        m->TargetId = target->ObjectId;
      }
      own(missile);
      CubWalker::SoundAt(this, 33, 0, muzzle, Velocity(0, 0, ForwardSpeed), 0, 16000, 100000, 255);
      return true;
    }
    factory.CreateObject(kMuzzleFlash, muzzle, a, 0);
    CubObjBase_CL* round = factory.CreateObject(kMgRound, launch, a, 0);
    if (auto* b = dynamic_cast<CubBullet02_CL*>(round)) {
      b->State.drift = VerticalSpeed;
      b->State.extraForward = ForwardSpeed;
      b->State.extraSide = LateralSpeed;
    }
    own(round);
    CubWalker::SoundAt(this, 29, 0, muzzle, own_motion, 0, 16000, 144000, 255);
    *fire_delay = 1;
    return true;
  }

  std::int32_t ground_y = Pose.y;  // without a ground the machine stands on its own level
  if (const CubGround_CL* ground = System->ObjectManager.GetGround())
    ground_y = ground->HeightAt(muzzle.x, muzzle.y, muzzle.z) - 1;
  // Height is measured from the ground under the muzzle. Rockets go only in a jump, more than 5000
  // from the ground and before the fall reaches 225.
  const bool high = std::abs(std::int64_t{Pose.y} - ground_y) > 5000;
  if (Rockets > 0 && MoveState == kStateJump && high && VerticalSpeed < 225) {
    for (int i = 0; i < 6 && Rockets > 0; ++i) {
      --Rockets;
      // Each rocket corrects its own copy of the angles, so one rocket's deviation is not added to
      // the next. Up to six leave per call, fewer when the stock runs out.
      CubAngles r = a;
      AimCorrection(0, kRocket, &r, distance);
      CubObjBase_CL* rocket = factory.CreateObject(kRocket, launch, r, 0);
      if (auto* b = dynamic_cast<CubBullet03_CL*>(rocket)) {
        b->FallSpeed = VerticalSpeed;
        b->ExtraForward = ForwardSpeed;
        b->ExtraSide = LateralSpeed;
      }
      own(rocket);
    }
    CubWalker::SoundAt(this, 30, 0, muzzle, own_motion, 0, 16000, 50000, 255);
    *fire_delay = 1;
    return true;
  }

  factory.CreateObject(kMuzzleFlash, muzzle, a, 0);
  factory.CreateObject(kGunSmoke, muzzle, a, 0);
  CubObjBase_CL* shell = factory.CreateObject(kGunRound, launch, a, 0);
  if (auto* b = dynamic_cast<CubBullet01_CL*>(shell)) {
    b->Steps.fallSpeed = VerticalSpeed;
    b->Steps.extraForward = ForwardSpeed;
    b->Steps.extraSide = LateralSpeed;
  }
  own(shell);
  if (auto* e = dynamic_cast<CubCommonEffect_CL*>(factory.CreateObject(kMuzzleBlast, launch, a, 0)))
    e->Speed = ForwardSpeed;
  // The delay set below shrinks with skill: level 10 gives 13, level 5 gives 13 + 35 / 10 = 16 in
  // whole numbers, and level 0 gives 20.
  CubWalker::SoundAt(this, 28, 0, muzzle, own_motion, 0, 16000, 180000, 255);
  *fire_delay = 13 + (10 - static_cast<std::int32_t>(GetSkillLevel())) * 7 / 10;
  return true;
}
