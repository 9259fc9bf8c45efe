/*
 * Runs the enemy walking unit and supplies the shared steps from which its variant is built.
 * SetUp, FireGun and the two common dying methods take as arguments what differs, and the plain
 * hooks here call them with this unit's values. UpdateWalk sets the speed afresh and PhysicsStep
 * clears it, so the machine moves only as long as walking keeps renewing it. TurnShown records
 * which walking motion is playing and must change together with it. The enemy count rises in SetUp
 * and falls in FinishDyingCommon, which therefore have to stay paired.
 */
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_body.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_models.h"
#include "Object/Concreate/weapons/cub_bullet01.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kBullet = 40000;
constexpr std::int32_t kBlast = 31001;
constexpr std::int32_t kDebris = 31004;
constexpr std::int32_t kDust = 31006;
constexpr std::int32_t kShockWave = 31007;
constexpr std::int32_t kMuzzleFlash = 31009;
constexpr std::int32_t kGunSmoke = 31010;
constexpr std::int32_t kImpactMark = 31014;
constexpr std::int32_t kHitFlash = 31015;
constexpr std::int32_t kFlash = 32000;
constexpr std::int32_t kBigSmoke = 32001;
constexpr std::int32_t kMuzzleBlast = 32012;
constexpr std::int32_t kBurningFragment = 33000;
constexpr std::int32_t kLastingFire = 33001;

constexpr std::int32_t kGunSound = 28;
constexpr std::int32_t kBlastSound = 34;
constexpr std::int32_t kFinalSound = 35;
constexpr std::int32_t kEngineLoop = 49;
constexpr std::int32_t kFootstep = 63;
constexpr std::int32_t kDashLoop = 65;

CubPose Plus(CubPose p, std::int32_t x, std::int32_t y, std::int32_t z) {
  p.x += x;
  p.y += y;
  p.z += z;
  return p;
}

}  // namespace

CubKervTigerBody_CL::CubKervTigerBody_CL() : Model(CubKervTigerModels::kBody) {}

void CubKervTigerBody_CL::BuildModel(std::uint8_t far_flag) { Model.Build(this, far_flag); }

std::uint8_t CubKervTigerBody_CL::GetCollisionClass() { return CubWalker::CollisionClassUnit(); }

// Null covers a missing joint manager, an unknown path and a joint without a part; each caller
// tests for it before reading a point.
CubObjBase_CL* CubKervTigerBody_CL::PartAt(std::uint32_t path) const {
  const CubJointNode* node = JointManager ? JointManager->FindJoint(path) : nullptr;
  return node ? node->part : nullptr;
}

// Needs System, so it runs after the base Init3d. The last sensor range grows with skill: level 4
// gives 10000 + 6000 = 16000.
void CubKervTigerBody_CL::SetUp(std::uint32_t engagement, std::uint32_t state_flags,
                                std::uint32_t cone_half_angle, double slope_stop) {
  BuildModel(0);
  SetHitPoints(kHitPoints);
  DrawDistance = 56000;
  FadeBand = 6000;
  DetailDistance = 56000;
  EngagementRange = engagement;
  SetStateFlags(state_flags);
  // The mission's skill byte, not the raised skill of a priority route.
  SetSensorRanges(56000, cone_half_angle, 10000u + 1500u * SkillLevel);
  SetAimJoints(static_cast<std::int32_t>(kGunPath), static_cast<std::int32_t>(kHeadPath));
  SetSlopeLimits(0.4, slope_stop);
  ++System->Director.EnemyAliveCount;
  std::memset(Name, 0, sizeof Name);
  std::strncpy(Name, "KERV", sizeof Name - 1);
  HudCategory = 1;
  Model.AddQuads(this);
}

void CubKervTigerBody_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                 const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  // The cone's half angle of 500 is 5 degrees, as angles are in hundredths of a degree.
  SetUp(50000, 0x22, 500, 0.8);
}

void CubKervTigerBody_CL::LayOnGround() {
  CubAngles tilt{0, Angles.heading, 0};  // level when there is no ground
  System->CommonCalc.GetGroundTilt(Pose, Angles, &tilt);
  Angles = tilt;
}

void CubKervTigerBody_CL::Update() {
  // Gives the joints a motion from the first frame on. Later changes come from entering a state,
  // from turning in the walk and from StartDying.
  if (Age == 0) CubWalker::StartMotion(this, kMotionStand);
  // Done before the base update, so that what runs there works with angles already fitted to the
  // ground.
  LayOnGround();
  CubGameObject_CL::Update();
}

// ---- moving ----

void CubKervTigerBody_CL::EngineLoop(std::uint32_t distance) {
  CubPose v;
  GetVelocity(&v.x, &v.y, &v.z);
  CubWalker::SoundAt(this, kEngineLoop, 1, Pose, v, 0, 36000, distance, 255);
}

void CubKervTigerBody_CL::EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::StartMotion(this, kMotionStand);
}

void CubKervTigerBody_CL::UpdateStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  EngineLoop(30000);
}

void CubKervTigerBody_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::StartMotion(this, kMotionWalk);
  // Must be cleared along with the walk motion. If an earlier right turn left it at 1, a new right
  // turn would look as if it were already shown and its motion would not start.
  TurnShown = 0;
}

void CubKervTigerBody_CL::Footfalls() {
  // Three feet every 40 frames at their own phases, the last every 80.
  std::uint32_t path = 0;
  // Counting ages within 80 frames, path 311 lands at 10 and 50, 411 at 20 and 60, and 211 at 30
  // and 70. A path of 0 means that none of these three lands now.
  if (Age % 40 == 30) path = kFootPaths[0];
  if (Age % 40 == 10) path = kFootPaths[1];
  if (Age % 40 == 20) path = kFootPaths[2];
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (path != 0) {
    if (CubObjBase_CL* foot = PartAt(path))
      factory.CreateObject(kDust, foot->GetPointWorld(kSolePoint), Angles, 0);
  }
  // The fourth foot lands at ages 0, 80, 160 and so on. None of the phases above falls on these
  // frames, so at most one foot raises dust in a frame.
  if (Age % 80 == 0) {
    if (CubObjBase_CL* foot = PartAt(kFootPaths[3]))
      factory.CreateObject(kDust, foot->GetPointWorld(kSolePoint), Angles, 0);
  }
}

void CubKervTigerBody_CL::FootstepSound() {
  // One step sound every 10 frames, timed by age alone and not by which foot lands.
  if (Age % 10 != 0) return;
  CubPose v;
  GetVelocity(&v.x, &v.y, &v.z);
  CubWalker::SoundAt(this, kFootstep, 0, Pose, v, 0, 36000, 50000, 255);
}

void CubKervTigerBody_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  if (!IsRemoved()) EngineLoop(50000);
  // A bend of more than 5 degrees is taken on the spot, stepping round so
  // that the planted feet hold the ground as the hull turns over them.
  const bool on_the_spot = sit->tactic == kTacticRoute && std::abs(sit->waypointBearing) > 500;
  // Set outright rather than built up, since PhysicsStep brings it to 0. On a route a bearing of
  // 620 gives speed 0 and turn 1, -620 gives speed 0 and turn -1, and exactly 500 still walks on
  // at 20.
  ForwardSpeed = on_the_spot ? 0 : 20;
  const std::int8_t turn = on_the_spot ? (sit->waypointBearing > 0 ? 1 : -1) : 0;
  // The motion is started only when the direction changes; starting it on each frame would hold it
  // at its beginning. Without a joint manager TurnShown is left alone, so it never claims a motion
  // that was not started.
  if (turn != TurnShown && JointManager) {
    // The turn steps in the walk's rhythm: it takes over at the same frame
    // of the stride, so no lifted foot is set down early.
    const std::uint32_t stride = JointManager->MotionClock;
    TurnShown = turn;
    CubWalker::StartMotion(this, turn > 0   ? kMotionTurnRight
                                 : turn < 0 ? kMotionTurnLeft
                                            : kMotionWalk);
    // The clock is read before StartMotion and written back after it, so this order has to stay.
    // It relies on the walk and both turning motions sharing the same stride timing.
    JointManager->MotionClock = stride;
  }
  Footfalls();
  FootstepSound();
  // Renewed on each walking frame with a target or a route. The hold test matters only for the
  // target case, since a tactic cannot be both route and hold.
  if ((sit->target || sit->tactic == kTacticRoute) && sit->tactic != kTacticHold) *countdown = 10;
}

void CubKervTigerBody_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  // Falling is positive because y points down; 40 a step reaches the limit after 20 steps.
  VerticalSpeed = std::min(VerticalSpeed + 40, 800);
  ForwardSpeed = 0;
}

void CubKervTigerBody_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                       std::int32_t* turn_limit) {
  CubWalker::ChooseTacticCloseInSlow(*sit, mode, turn_limit);
}

// In hundredths of a degree: the gun moves 0.3 degrees a step in pitch and 3 in yaw, within 10 up,
// 20 down and 120 in yaw.
void CubKervTigerBody_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                       std::int32_t* yaw_step, std::int32_t* up_limit,
                                       std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 30;
  *yaw_step = 300;
  *up_limit = 1000;
  *down_limit = 2000;
  *yaw_limit = 12000;
}

// ---- firing ----

std::int32_t CubKervTigerBody_CL::FireDelayAfterShot(std::uint8_t skill, bool standing) const {
  // Whole frames: 12 more standing and 18 more moving for each step of skill
  // below 11. A float product would lose a frame at skill 2 (8.2 x 15).
  const int k = 11 - skill;
  // Skill 2 makes k 9, giving 15 + 108 = 123 frames standing and 30 + 162 = 192 moving; skill 11
  // gives 15 and 30. The formula expects skills up to about there, as the standing delay turns
  // negative at 13.
  return standing ? 15 + 12 * k : 30 + 18 * k;
}

// All the refusals come before the first effect is created, so a false result leaves no trace and
// does not touch the fire delay.
bool CubKervTigerBody_CL::FireGun(CubAiSituation* sit, std::int32_t* fire_delay,
                                  bool blast_moves) {
  if (EngagementRange < sit->targetDistance) return false;
  CubObjBase_CL* target = sit->target;
  // Only 255 counts as a clear line between the two bodies. With no target there is nothing to
  // test and the shot goes ahead.
  if (target && System->ObjectManager.CheckLineOfSight(Pose, target->Pose) != 255) return false;
  CubObjBase_CL* gun = PartAt(kGunPath);
  // There is no fallback to the body, because both the muzzle and the direction of the shot come
  // from the gun.
  if (!gun) return false;
  const CubPose muzzle = gun->GetPointWorld(kMuzzlePoint);
  CubAngles a = gun->GetWorldAngles();
  // The body's pitch and heading are added to the gun's angles, while roll stays as the gun gives
  // it.
  a.pitch += Angles.pitch;
  a.heading += Angles.heading;
  // Changes the angles in place by skill and distance. It has to come before the start point is
  // worked out, so that bullet, blast and effects share the corrected line.
  AimCorrection(SkillLevel, kBullet, &a, static_cast<std::int32_t>(sit->targetDistance));
  CubPose ahead = Plus(CubPose{}, 0, 0, -180);
  // A copy goes into the rotation because the corrected angles are used again below. The bullet
  // starts 180 ahead of the muzzle along negative z, while flash and smoke stay at the muzzle
  // itself.
  CubAngles turn = a;
  CubCommonCalc_CL::RotateVector(&ahead, &turn);
  const CubPose start = Plus(muzzle, ahead.x, ahead.y, ahead.z);

  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(kMuzzleFlash, muzzle, a, 0);
  factory.CreateObject(kGunSmoke, muzzle, a, 0);
  // The cast gives null for a failed creation as well as for another class. Otherwise the bullet
  // takes on the machine's speeds at the moment of firing.
  if (auto* b = dynamic_cast<CubBullet01_CL*>(factory.CreateObject(kBullet, start, a, 0))) {
    b->Steps.fallSpeed = VerticalSpeed;
    b->Steps.extraForward = ForwardSpeed;
    b->Steps.extraSide = LateralSpeed;
  }
  CubObjBase_CL* blast = factory.CreateObject(kMuzzleBlast, start, a, 0);
  // Lets the blast travel at the machine's forward speed when the caller asks for it; Fire in this
  // class passes false and leaves the blast's speed alone.
  if (blast_moves) {
    if (auto* e = dynamic_cast<CubCommonEffect_CL*>(blast)) e->Speed = ForwardSpeed;
  }
  if (System) {
    CubSoundRequest r;
    r.sound = kGunSound;
    r.mode = 0;
    r.source = muzzle;
    r.angles = a;
    GetVelocity(&r.velocity.x, &r.velocity.y, &r.velocity.z);
    r.coneHalfAngle = 16000;
    r.audibleDistance = 180000;
    r.sender = ObjectId;
    r.volume = 255;
    System->SoundManager.PlaySeAt(r);
  }
  *fire_delay = FireDelayAfterShot(SkillLevel, MoveState == kStateStand);
  return true;
}

bool CubKervTigerBody_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  return FireGun(sit, fire_delay, false);
}

// ---- the box ----

CubBoundingBox CubKervTigerBody_CL::GetBoundingBox() {
  // Only the front soles count.
  std::int32_t bottom = 130;
  // The lower of the two soles decides, with 130 as the least depth. Soles at 300 and 340 below
  // the origin give a bottom of 340 and a height of 520, so 180 remains above the origin.
  for (std::uint32_t path : {kFootPaths[0], kFootPaths[1]}) {
    if (CubObjBase_CL* foot = PartAt(path))
      bottom = std::max(bottom, foot->GetPointWorld(kSolePoint).y - Pose.y);
  }
  return CubBoundingBox::Upright(-270, -270, 540, 540, bottom, std::abs(bottom) + 180);
}

// ---- dying ----

void CubKervTigerBody_CL::StartDyingCommon(std::int32_t* dying_countdown, std::int32_t owner_id,
                                           std::int32_t owner_type, bool stop_dash) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (auto* flash =
          dynamic_cast<CubCommonEffect_CL*>(factory.CreateObject(kHitFlash, Pose, Angles, 0))) {
    flash->ScaleStart = 5.0;
    flash->ScaleEnd = 3.0;
  }
  factory.CreateObject(kFlash, Pose, Angles, 0);
  // Drawn once so that the loop has a fixed limit, at least 15 pieces.
  const std::int32_t debris = 15 + GetRand(10);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(kDebris, Pose, Angles, 0);
  factory.CreateOnGround(kShockWave, Pose, Angles);
  // The engine loop has to be ended explicitly with mode 2. The dash loop is ended only for a
  // caller that says it uses one.
  CubWalker::SoundAtSelf(this, kEngineLoop, 2, 36000, 0, 255);
  if (stop_dash) CubWalker::SoundAtSelf(this, kDashLoop, 2, 36000, 0, 255);
  CubWalker::StartMotion(this, kMotionDying);
  *dying_countdown = 30;
  // Credits the kill at once, while the enemy count stays up until the dying has finished.
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::WalkingMachine);
}

void CubKervTigerBody_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                     std::int32_t owner_type) {
  StartDyingCommon(dying_countdown, owner_id, owner_type, false);
}

void CubKervTigerBody_CL::DyingStep(std::int32_t* dying_countdown) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (Age % 4 == 0) {
    // Not centred: the explosions fall on the plus side of the body's origin.
    CubPose at = Pose;
    at.x += GetRand(1200);
    at.y += GetRand(1200);
    at.z += GetRand(1200);
    factory.CreateObject(kBlast, at, Angles, 0);
    CubWalker::SoundAt(this, kBlastSound, 0, at, CubPose{}, 0, 36000, 180000, 400);
  }
  // One outcome of the draw is picked, so debris flies on about one step in five.
  if (GetRand(5) == 1) factory.CreateObject(kDebris, Pose, Angles, 0);
  // Of the values up to 7 only 5 and 2 leave a remainder of 2, so the shock waves come near the
  // end of the countdown.
  if (*dying_countdown <= 7 && *dying_countdown % 3 == 2)
    factory.CreateOnGround(kShockWave, Pose, Angles);
}

void CubKervTigerBody_CL::FinishDyingCommon(bool stop_dash) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (CubObjBase_CL* mark = factory.CreateObject(kImpactMark, Pose, JointAngles, 0))
    mark->SetScale(10.0);
  factory.CreateObject(kLastingFire, Pose, Angles, 0);
  factory.CreateObject(kHitFlash, Pose, Angles, 0);
  factory.CreateObject(kFlash, Pose, Angles, 0);
  // Each smoke cloud is shifted by up to about 150 either way on each axis, this time centred on
  // the body.
  for (int i = 0; i < 3; ++i) {
    CubPose at = Pose;
    at.x += GetRand(300) - 150;
    at.y += GetRand(300) - 150;
    at.z += GetRand(300) - 150;
    factory.CreateObject(kBigSmoke, at, Angles, 0);
  }
  // Placed 120 below the origin, as y points down, and not looked up on the ground as the earlier
  // waves are.
  factory.CreateObject(kShockWave, Plus(Pose, 0, 120, 0), Angles, 0);
  CubTankRoutines::SmokeCloudRing(factory, Pose, {6, 3, 1000, 50, 10, 5, 40, 20, 25, 6});
  const std::int32_t fragments = 4 + GetRand(2);
  for (std::int32_t i = 0; i < fragments; ++i)
    factory.CreateObject(kBurningFragment, Pose, Angles, 0);
  const std::int32_t debris = 15 + GetRand(20);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(kDebris, Pose, Angles, 0);
  CubWalker::SoundAtSelf(this, kFinalSound, 0, 36000, 180000, 400);
  // Repeats the stop from StartDyingCommon, so an engine loop begun again during the countdown
  // ends with the machine.
  CubWalker::SoundAtSelf(this, kEngineLoop, 2, 36000, 0, 255);
  if (stop_dash) CubWalker::SoundAtSelf(this, kDashLoop, 2, 36000, 0, 255);
  // Answers the increment in SetUp; running this method twice for one machine would leave the
  // count too low.
  --System->Director.EnemyAliveCount;
}

void CubKervTigerBody_CL::FinishDying() { FinishDyingCommon(false); }
