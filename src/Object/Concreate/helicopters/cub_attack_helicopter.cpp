/*
 * Runs a helicopter from parked to wreck, with RotorSpeed as the gate: the stand and walk steps,
 * aiming and fire hold back until it equals Rules.fullRotor. StartEngine sets EngineStarted from
 * the route, TurnRotors then raises the speed on each Update, and the stand and walk steps push
 * against the drag and gravity of PhysicsStep. y grows downward, so a negative VerticalSpeed
 * climbs. StartDying turns the forward speed into CrashDrift, which DyingStep passes on to move
 * the wreck.
 */
#include "Object/Concreate/helicopters/cub_attack_helicopter.h"

#include <algorithm>
#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/cub_geometry.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

using namespace CubHelicopter;

void CubAttackHelicopter_CL::InitHelicopter(std::uint32_t hit_points, std::uint32_t fire_range) {
  SetHitPoints(hit_points);
  DrawDistance = 140000;
  FadeBand = 6000;
  DetailDistance = 140000;
  EngagementRange = fire_range;
  SetStateFlags(0x22);
  SetAimJoints(1, 1);
  HudCategory = 2;
  AirFlag = 0;
  PreviousAngles = Angles;
}

void CubAttackHelicopter_CL::SetWaypointAhead(std::int32_t heading) {
  // A parked helicopter ignores the call until its engine has started.
  if (EngineStarted == 1) CubGameObject_CL::SetWaypointAhead(heading);
}

// Picks a row of startSensors. A first waypoint of a kind other than 1 gives full rotor at once,
// kind 1 waits for its time, and a later waypoint starts an engine that is still off, from
// LogicVersion 105 on. The first two cases do not test EngineStarted, so they apply again on each
// call while that waypoint heads the list.
void CubAttackHelicopter_CL::StartEngine() {
  const CubWaypoint* w = RouteList;
  if (!w) return;
  int start = -1;
  if (w->sequence == 1 && w->kind != 1) {
    RotorSpeed = Rules.fullRotor;
    start = 0;
  } else if (w->sequence == 1) {
    // Signed 64-bit arithmetic keeps a timeout below 35 from wrapping to a huge value. A timeout
    // of 1000 starts the engine at frame 965.
    if (static_cast<std::int64_t>(System->FrameCounter) >= static_cast<std::int64_t>(w->timeout) - 35)
      start = 1;
  } else if (EngineStarted == 0 && System->LogicVersion >= 105) {
    start = 2;
  }
  if (start < 0) return;
  const std::uint32_t* s = Rules.startSensors[start];
  std::uint32_t all_round = s[2];
  if (start == 1 && Rules.heldSensorsBySkill) all_round += 1500u * GetSkillLevel();
  SetSensorRanges(s[0], s[1], all_round);
  EngineStarted = 1;
  AirFlag = 1;
}

void CubAttackHelicopter_CL::CheckRearAspect(CubAiSituation* sit) {
  RearAspect = 0;
  if (sit->tactic != kTacticEngage || !sit->target) return;
  if (sit->targetDistance < 15000 || sit->targetDistance > 40000) return;
  const CubAngles bearing = FacingAngles(Pose, sit->target->Pose);
  // A bearing close to the target's own heading means the target points away: 10000 against 15000
  // differs by 5000, within the quarter turn of 9000. UpdateWalk then stops accelerating and drag
  // slows the chase.
  if (std::abs(AngleDiff(bearing.heading, sit->target->GetAngles().heading)) <= 9000)
    RearAspect = 1;
}

void CubAttackHelicopter_CL::FlareStep() {
  // GetRand comes last, so a number is drawn only when the other tests pass. A hit during a
  // sequence rewinds the countdown to 45.
  if (MissileWarning && GetSkillLevel() >= Rules.flareSkill && FlaresLeft > 0 && GetRand(10) == 0)
    FlareCountdown = 45;
  // A full sequence releases three pairs, the first one five calls after the trigger. FlaresLeft
  // counts pairs, so the starting 6 last for two sequences.
  if (FlaresLeft > 0 && (FlareCountdown == 40 || FlareCountdown == 35 || FlareCountdown == 30)) {
    --FlaresLeft;
    FlarePair(this);
  }
  if (FlareCountdown != 0) --FlareCountdown;
}

// The audible distance starts again from near zero in the second and third bands. With the
// AH-64D's rules a speed of 5000 gives 25000, 8000 gives 19209 and 20000 gives 180000.
CubEngineBand CubAttackHelicopter_CL::EngineBandFor(std::uint32_t rotor_speed) const {
  const std::int64_t r = rotor_speed;
  const std::int64_t low = Rules.lowSoundTop;
  const std::int64_t slow = Rules.slowTop;
  if (r <= low)
    return {Rules.sounds[0], 255, static_cast<std::uint32_t>(r * 100000 / Rules.fullRotor)};
  if (r <= slow) return {Rules.sounds[1], 40, static_cast<std::uint32_t>((r - low) * 144000 / slow)};
  return {Rules.sounds[2], 400, static_cast<std::uint32_t>((r - slow) * 180000 / slow)};
}

void CubAttackHelicopter_CL::EngineSound() {
  if (IsRemoved() || RotorSpeed == 0) return;
  const CubEngineBand band = EngineBandFor(RotorSpeed);
  CubSoundRequest q;
  q.sound = band.sound;
  q.mode = 1;
  q.source = Pose;
  q.angles = Angles;
  GetVelocity(&q.velocity.x, &q.velocity.y, &q.velocity.z);
  q.coneHalfAngle = 36000;
  q.audibleDistance = band.audible;
  q.sender = ObjectId;
  q.volume = band.volume;
  System->SoundManager.PlaySeAt(q);
}

void CubAttackHelicopter_CL::BankStep() {
  // The division comes first, so below speed 30 the factor is 0 and the helicopter levels out. At
  // 300 it is -10, and a heading difference of 100 asks for a roll of -1000.
  const std::int32_t t = AngleDiff(PreviousAngles.heading, Angles.heading) * (ForwardSpeed / -30);
  Bank(this, t, Rules.bank);
}

void CubAttackHelicopter_CL::TurnRotors() {
  // The cap makes the speed land exactly on fullRotor, which AtFullRotor tests by equality.
  if (EngineStarted == 1) RotorSpeed = std::min(RotorSpeed + 50, Rules.fullRotor);
  if (!JointManager) return;
  for (int k = 0; k < 2; ++k) {
    const CubAngles& u = Rules.rotorTurns[k];
    const std::int32_t s = static_cast<std::int32_t>(RotorSpeed);
    JointManager->AddJointAngles(static_cast<std::uint32_t>(Rules.rotorPaths[k]),
                                 CubAngles{u.pitch * s, u.heading * s, u.roll * s});
  }
}

void CubAttackHelicopter_CL::Update() {
  TurnRotors();
  if (RotorSpeed > Rules.slowTop) {
    RotorWash(this, 5, 0, 2000);
    HeatHaze(this, Rules.exhausts[0], Rules.exhausts[1]);
  }
  if (!Rules.flaresInReview) FlareStep();
  EngineSound();
  if (HitPoints != 0) BankStep();
  // Saved after BankStep has read the old value; the other way round the heading difference would
  // be zero.
  PreviousAngles = Angles;
  CubGameObject_CL::Update();
}

void CubAttackHelicopter_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  if (ForwardSpeed > 0) ForwardSpeed = std::max(ForwardSpeed - Rules.drag, 0);
  VerticalSpeed = std::min(VerticalSpeed + 15, Rules.gravityCap);
}

void CubAttackHelicopter_CL::UpdateStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  if (!AtFullRotor()) return;
  if (TooLow(this, 0, false)) {
    Climb(this);
  } else {
    // Looks 45 frames ahead, 13500 units at speed 300, so rising ground starts a climb before the
    // helicopter is over it.
    const CubPose ahead = PointAhead(45 * ForwardSpeed);
    const std::int32_t g = AircraftGroundHeight(System, ahead.x, ahead.y, ahead.z);
    if (Pose.y > g - 8501) VerticalSpeed -= 20;
  }
  VerticalSpeed = std::max(VerticalSpeed, Rules.climbCap);
}

void CubAttackHelicopter_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  *countdown = 75;
}

void CubAttackHelicopter_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  if (AtFullRotor()) {
    // The cap is 300 for the AH-64D, whose offset is -300; 290 + 15 is cut to 300.
    if (RearAspect != 1) ForwardSpeed = std::min(ForwardSpeed + Rules.accel, 600 + CruiseSpeedOffset);
    if (TooLowFlying()) Climb(this);
    VerticalSpeed = std::max(VerticalSpeed, Rules.climbCap);
  }
  // Hold leaves the countdown as it is; another tactic sets it to 10 again on each step.
  if (sit->tactic != kTacticHold) *countdown = 10;
}

void CubAttackHelicopter_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                          std::int32_t* yaw_step, std::int32_t* up_limit,
                                          std::int32_t* down_limit, std::int32_t* yaw_limit) {
  const bool full = AtFullRotor();
  const std::int32_t* l = Rules.aimLimits;
  *pitch_step = full ? l[0] : 0;
  *yaw_step = full ? l[1] : 0;
  *up_limit = full ? l[2] : 0;
  *down_limit = full ? l[3] : 0;
  *yaw_limit = full ? l[4] : 0;
}

bool CubAttackHelicopter_CL::FireCannon(CubAiSituation* sit, std::int32_t* fire_delay) {
  if (!AtFullRotor()) return false;
  auto out_of_reach = [&] {
    if (Rules.outOfReachDelay >= 0) *fire_delay = Rules.outOfReachDelay;
    return false;
  };
  if (sit->targetDistance > Rules.fireRange) return out_of_reach();
  // 255 is the one result taken as a clear line. Without a target the test is skipped and the shot
  // can still go out.
  if (sit->target && System->ObjectManager.CheckLineOfSight(Pose, sit->target->Pose) != 255)
    return out_of_reach();
  // A body without its gun part never fires.
  CubJointNode* node = JointManager ? JointManager->FindJoint(1) : nullptr;
  if (!node || !node->part) return false;
  CubObjBase_CL* gun = node->part;
  const CubPose muzzle = gun->GetPointWorld(5);
  const CubAngles g = gun->GetWorldAngles();
  CubAngles shot{g.pitch + Angles.pitch - 200, g.heading + Angles.heading,
                 Rules.shotTakesBodyRoll ? g.roll + Angles.roll : g.roll};
  CannonShot(this, muzzle, shot);
  *fire_delay = CubHelicopter::FireDelay(GetSkillLevel());
  return true;
}

bool CubAttackHelicopter_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  return FireCannon(sit, fire_delay);
}

void CubAttackHelicopter_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                        std::int32_t owner_type) {
  *dying_countdown = 1;
  DyingBurst(this, Rules.debrisBase, 6, 4);
  StopLoops(this, Rules.stoppedLoops, 3, Rules.stopWithVelocity);
  // Must be taken before the speeds are cleared below. Local forward is -z; vertical and side
  // speed do not enter the drift.
  CrashDrift = At3(0, 0, -ForwardSpeed);
  CubAngles turn = Angles;
  CubCommonCalc_CL::RotateVector(&CrashDrift, &turn);
  ForwardSpeed = VerticalSpeed = LateralSpeed = 0;
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::Aircraft);
}

void CubAttackHelicopter_CL::DyingStep(std::int32_t* dying_countdown) {
  WreckStep(this, CrashDrift, dying_countdown, 1);
}

bool CubAttackHelicopter_CL::FollowsPlayerOrder() const {
  return Side == 0 && AtFullRotor() && RouteList && RouteList->kind == 4;
}
