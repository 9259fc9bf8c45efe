/*
 * Drives a walker that stands, creeps and makes fast dashes with sideways slides, on top of a
 * shared base body. Update runs once per frame: it settles the machine on the ground, tests the
 * smoke launch and then hands over to the base Update. The movement hooks read the AI situation
 * and stretch or shorten the state's countdown. UpdateDash builds up ForwardSpeed and
 * LateralSpeed, and UpdatePosture turns these same two speeds into leg angles, so the speed limits
 * and the posture scales belong together.
 */
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_body_roll.h"

#include <algorithm>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kSmokeScreen = 40021;
constexpr std::int32_t kDust = 31006;
constexpr std::int32_t kEngineLoop = 49;
constexpr std::int32_t kLaunchSound = 61;
constexpr std::int32_t kDashLoop = 65;

// Turns a local offset into world axes. RotateVector works through pointers, but the angles come
// in by value, so the caller's copy stays as it was.
CubPose Turned(std::int32_t x, std::int32_t y, std::int32_t z, CubAngles angles) {
  CubPose v;
  v.x = x;
  v.y = y;
  v.z = z;
  CubCommonCalc_CL::RotateVector(&v, &angles);
  return v;
}

}  // namespace

void CubKervTigerBodyRoll_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                     const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  // One charge covers a whole launch of two screens, one to each side.
  SmokeCharges = 1;
  SetUp(60000, 0x64, 2500, 0.6);
}

void CubKervTigerBodyRoll_CL::Update() {
  LayOnGround();
  if (Age == 0) CubWalker::StartMotion(this, kMotionStand);
  // The test comes before the base Update, so it judges MoveState and AimedAt as they stand at
  // that point of the frame.
  SmokeChargeTest();
  CubGameObject_CL::Update();
}

void CubKervTigerBodyRoll_CL::SmokeChargeTest() {
  // The draw comes after the cheap tests and before the aimed-at flag.
  if (SkillLevel < 7 || SmokeCharges == 0 || MoveState != kStateStand) return;
  // Only a draw of 0 goes on. The number is drawn even when nothing aims at the machine, because
  // AimedAt is read last.
  if (GetRand(35) != 0 || !AimedAt) return;
  // The counter is unsigned; the test for 0 above keeps it from wrapping round to 255.
  --SmokeCharges;
  // Pitch and roll are left at zero, so the launch points stay level even when the machine stands
  // on a slope.
  const CubAngles heading{0, Angles.heading, 0};
  const CubPose a = Turned(0, 0, -3000, heading);
  CubObjectFactory_CL& factory = System->ObjectFactory;
  // At heading 0 the two screens start at (-1700, 0, -3000) and (1700, 0, -3000) from the machine.
  // Their own headings are +22500 and -22500 before normalising, so they leave to opposite sides.
  for (std::int32_t side : {-1, 1}) {
    const CubPose b = Turned(side * 1700, 0, 0, heading);
    CubPose at = Pose;
    at.x += a.x + b.x;
    at.y += a.y + b.y;
    at.z += a.z + b.z;
    const CubAngles out{0, CubCommonCalc_CL::NormalizeAngle(Angles.heading - side * 22500), 0};
    factory.CreateObject(kSmokeScreen, at, out, 0);
  }
  CubWalker::SoundAtSelf(this, kLaunchSound, 0, 36000, 50000, 255);
}

void CubKervTigerBodyRoll_CL::TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) {
  CubWalker::WalkerTakeDamage(this, amount, attacker);
}

// ---- moving ----

void CubKervTigerBodyRoll_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  if (!IsRemoved()) EngineLoop(50000);
  // It creeps towards a distant target; nearer, or without one, it coasts.
  if (sit->targetDistance >= 15000) ForwardSpeed = std::min(ForwardSpeed + 20, 10);
  const bool keep = (sit->target || sit->tactic == kTacticRoute) && sit->tactic != kTacticHold;
  // Refreshing the countdown holds the walk. With an aspect of 4000, no slope limit and the dash
  // ability present, it is left alone, so the walk can end and a dash can be chosen.
  if (keep && (sit->targetAspect <= 3000 || SlopeLimited || !(AbilityBits & kAbilityDash)))
    *countdown = 10;
  Footfalls();
  FootstepSound();
}

void CubKervTigerBodyRoll_CL::EnterDash(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  // The dash motion starts only from the ground. Otherwise no motion is started and the state is
  // cut short.
  if (OnGround) {
    CubWalker::StartMotion(this, kMotionDash);
  } else {
    *countdown = 1;  // not in the air: decide again next frame
  }
}

void CubKervTigerBodyRoll_CL::ExitDash(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::ExitDash(this);
}

void CubKervTigerBodyRoll_CL::UpdateDash(CubAiSituation* sit, std::int32_t* countdown) {
  const std::uint32_t d = sit->targetDistance;
  // The slide needs an engaged target roughly ahead, and both countdowns must be 0, so that it
  // doesn't add to a side step or a weave in progress.
  if (sit->tactic == kTacticEngage && std::abs(sit->yawError) <= 6000 && SideStepCountdown == 0 &&
      WeaveCountdown == 0 && d <= 15000) {
    // Brake and slide: it circles a near target.
    if (d < 8000) ForwardSpeed -= 7;
    // The two brakes add up: 12 is lost below 8000, 5 from 8000 to 14999, and nothing at exactly
    // 15000, where only the slide applies.
    if (d < 15000) ForwardSpeed -= 5;
    // A yaw error of exactly 0 counts as the negative side, so the machine never circles without a
    // direction.
    LateralSpeed += sit->yawError > 0 ? 15 : -15;
  } else {
    ForwardSpeed += 15;
  }
  // Braking can carry the speed below zero, so the machine may roll backwards, down to -380.
  // UpdatePosture scales by these same limits; change 380 or 200 in both places.
  ForwardSpeed = std::clamp(ForwardSpeed, -380, 380);
  LateralSpeed = std::clamp(LateralSpeed, -200, 200);
  if (sit->target && sit->tactic != kTacticHold && (AbilityBits & kAbilityDash)) *countdown = 18;
  // Dust appears on every second frame and only within drawing distance, which keeps the number of
  // created objects down. Widening both sides makes the comparison signed.
  if (Age % 2 == 0 && std::int64_t{Pose.distance} < std::int64_t{DrawDistance}) {
    CubPose at = Pose;
    at.y += 600;
    System->ObjectFactory.CreateObject(kDust, at, Angles, 0);
  }
  if (!IsRemoved()) {
    CubPose v;
    GetVelocity(&v.x, &v.y, &v.z);
    CubWalker::SoundAt(this, kDashLoop, 1, Pose, v, 0, 36000, 50000, 255);
    CubWalker::SoundAt(this, kEngineLoop, 1, Pose, v, 0, 36000, 50000, 255);
  }
}

void CubKervTigerBodyRoll_CL::UpdatePosture(CubAiSituation* /*sit*/) {
  // Outside a living dash the joints aren't touched here, which leaves them to whatever motion is
  // playing.
  if (MoveState != kStateDash || HitPoints == 0 || !JointManager) return;
  // Multiplying before dividing keeps the fraction: a slide of 100 gives 750, while 100 / 200
  // first would give 0. The full slide of 200 gives 1500, and the full speed of 380 gives a roll
  // of 1000.
  const std::int32_t s = LateralSpeed * 1500 / 200;
  const std::int32_t r = ForwardSpeed * 1000 / 380;
  // Sums such as -r can be negative, so both angles are normalised before they reach the joint. At
  // s = 1500 the first leg goes to 35000 and the third to 22000: one pair swings with the slide,
  // the other against it.
  auto set = [this](std::uint32_t path, std::int32_t heading, std::int32_t roll) {
    JointManager->SetJointAngles(path, CubAngles{0, CubCommonCalc_CL::NormalizeAngle(heading),
                                                 CubCommonCalc_CL::NormalizeAngle(roll)});
  };
  set(kLegPaths[0], 33500 + s, -r);
  set(kLegPaths[1], 2500 + s, r);
  set(kLegPaths[2], 23500 - s, -r);
  set(kLegPaths[3], 12500 - s, r);
}

void CubKervTigerBodyRoll_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  // The lateral variant of the step goes with the LateralSpeed that UpdateDash builds up.
  CubWalker::GroundPhysicsStepLateral(this);
}

void CubKervTigerBodyRoll_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                           std::int32_t* turn_limit) {
  CubWalker::ChooseTacticCloseIn(*sit, mode, turn_limit);
}

void CubKervTigerBodyRoll_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                           std::int32_t* yaw_step, std::int32_t* up_limit,
                                           std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 100;
  *yaw_step = 500;
  *up_limit = 1000;
  *down_limit = 2000;
  *yaw_limit = 12000;
}

// ---- firing ----

std::int32_t CubKervTigerBodyRoll_CL::FireDelayAfterShot(std::uint8_t skill, bool standing) const {
  // Dividing by 10.0 keeps the fraction until the final cut. Skill 1 gives k = 10 and a factor of
  // 7, so 126 standing and 105 otherwise; skill 10 standing gives 28.8, cut to 28.
  const int k = 11 - skill;
  return static_cast<std::int32_t>((k * 6 / 10.0 + 1) * (standing ? 18 : 15));
}

bool CubKervTigerBodyRoll_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  // The blast travels along with the rolling machine.
  return FireGun(sit, fire_delay, true);
}

// ---- dying ----

void CubKervTigerBodyRoll_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                         std::int32_t owner_type) {
  StartDyingCommon(dying_countdown, owner_id, owner_type, true);
}

void CubKervTigerBodyRoll_CL::DyingStep(std::int32_t* dying_countdown) {
  // The countdown is passed by value, so the helper can read it but not change it.
  CubWalker::DyingStep(this, *dying_countdown);
}

void CubKervTigerBodyRoll_CL::FinishDying() { FinishDyingCommon(true); }
