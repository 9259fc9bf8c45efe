/*
 * Drives one friendly walking unit from its first frame to its wreck. Init3d builds the body's
 * points, ties the quads to them and sets ranges and limits; Update then adjusts the route bonus,
 * lays the body on the ground and picks the leg motion before the base class's update runs. The
 * hooks share ForwardSpeed: walking raises it, the physics step wears it down, and Update reads a
 * zero as standing still. Parts are looked up by joint path at the moment of use. The friendly
 * count goes up in Init3d and comes down in FinishDying, so each unit needs both exactly once.
 */
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_body.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_models.h"
#include "Object/Concreate/weapons/cub_bullet02.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_machine_motions.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kMotionLife = CubSpiderCrubMotion::kLife;
constexpr std::int32_t kMotionDying = CubSpiderCrubMotion::kDying;

constexpr std::uint32_t kRadarPath = 1;
constexpr std::uint32_t kHeadPath = 2;
constexpr std::uint32_t kGunPath = 21;
// The order matters: the footprints walk through this table by index, and the bounding box reads
// its first entry.
constexpr std::uint32_t kLowerLegs[4] = {31, 41, 51, 61};
// The muzzle and foot points must match the point numbers that the gun and lower leg classes hand
// to their base, because those are the points kept current at a distance.
constexpr std::int32_t kMuzzlePoint = 4;
constexpr std::int32_t kFootPoint = 42;
constexpr std::uint8_t kCcvType82 = 3;

constexpr std::int32_t kShell = 40001;
constexpr std::int32_t kBurningFragment = 33000;
constexpr std::int32_t kLastingFire = 33001;
constexpr std::int32_t kDebris = 31004;
constexpr std::int32_t kDust = 31006;
constexpr std::int32_t kShockWave = 31007;
constexpr std::int32_t kMuzzleFlash = 31009;
constexpr std::int32_t kImpactMark = 31014;
constexpr std::int32_t kHitFlash = 31015;
constexpr std::int32_t kFlash = 32000;
constexpr std::int32_t kBigSmoke = 32001;

constexpr std::int32_t kGunSound = 29;
constexpr std::int32_t kEngineIdle = 49;
constexpr std::int32_t kEngineMove = 50;
constexpr std::int32_t kRadarSound = 67;

constexpr std::uint32_t kPaletteBase = 0x10000000;

// Gives null for a missing joint manager, an unknown path or an empty joint, so callers need a
// fallback: footprints are skipped, Fire uses the body's position and the box keeps its default
// depth.
CubObjBase_CL* PartOn(CubJointManager_CL* j, std::uint32_t path) {
  const CubJointNode* node = j ? j->FindJoint(path) : nullptr;
  return node ? node->part : nullptr;
}

CubPose Plus(CubPose p, std::int32_t x, std::int32_t y, std::int32_t z) {
  p.x += x;
  p.y += y;
  p.z += z;
  return p;
}

}  // namespace

// Puts points back to the model's own coordinates. With the far flag only those listed in
// LodPoints are rewritten, and the rest keep whatever they held. Points itself stays in place,
// which keeps the corner pointers of the quads valid.
void CubSpiderCrubBody_CL::BuildModel(std::uint8_t far_flag) {
  const CubPartModel& model = CubSpiderCrubModels::kBody;
  auto write = [&](std::size_t i) {
    Points[i] = CubModelPoint{};
    Points[i].x = model.points[i].x;
    Points[i].y = model.points[i].y;
    Points[i].z = model.points[i].z;
  };
  if (far_flag) {
    for (std::int32_t index : LodPoints) {
      if (index == -1) break;
      // The list ends at -1, and other values outside 0 to 74 are skipped so that none of them
      // writes past the array.
      if (index >= 0 && index < kPointCount) write(static_cast<std::size_t>(index));
    }
  } else {
    for (std::size_t i = 0; i < kPointCount; ++i) write(i);
  }
  ModelPoints = Points;
  ModelPointCount = kPointCount;
}

void CubSpiderCrubBody_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                  const int* texture_table) {
  BuildModel(0);
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  const CubPartModel& model = CubSpiderCrubModels::kBody;
  for (std::size_t f = 0; f < kQuadCount; ++f) {
    const CubPartFace& face = model.faces[f];
    // Corners are pointers into this object's Points, not copies, so rewritten points show in the
    // quads at once. A copied or moved object would still point at the old one's array.
    for (int k = 0; k < 4; ++k) Quads[f].corners[k] = &Points[face.corners[k]];
    Quads[f].colorWord = kPaletteBase + static_cast<std::uint32_t>(face.palette);
    Quads[f].textureIndex = face.texture;
    AddQuad(&Quads[f]);
  }
  SetHitPoints(450);
  DrawDistance = 56000;
  FadeBand = 6000;
  DetailDistance = 66000;
  EngagementRange = 30000;
  SetStateFlags(0x22);
  SetSensorRanges(122500, 36000, 10000);
  SetAimJoints(kGunPath, kHeadPath);
  SetSlopeLimits(0.6, 0.6);
  std::memset(Name, 0, sizeof Name);
  // Copying one byte less than the array holds leaves the last zero from the memset in place, so
  // the name stays terminated.
  std::strncpy(Name, "RFV", sizeof Name - 1);
  HudCategory = 2;
  ++System->Director.FriendlyAliveCount;
  FlagWord = 227;
  LeadDivisor = 4500;
  RouteSpeedBonus = 0;
}

// ---- the frame ----

void CubSpiderCrubBody_CL::Update() {
  // 1. A priority route under the CCV's command runs faster.
  if (RouteList && RouteList->sequence >= 254 && System->Director.MachineKind == kCcvType82) {
    // The bonus climbs to 100 in 50 updates and is held there while the route lasts. Up and down
    // use the same even step, so it comes back to exactly 0; an odd value such as 1 would fall to
    // -1.
    if (RouteSpeedBonus < 100) RouteSpeedBonus += 2;
  } else if (RouteSpeedBonus > 0) {
    RouteSpeedBonus -= 2;
  }
  // 2.
  CubAngles tilt;
  System->CommonCalc.GetGroundTilt(Pose, Angles, &tilt);
  Angles = tilt;
  // 3. The legs' motion runs for the whole life, but steps only while the
  // machine moves: at a standstill (it coasts to a halt at its fire range and
  // stays in its walk) it starts again each frame, whose first frame sets the
  // legs at rest, instead of marching on the spot.
  const bool still = ForwardSpeed == 0 && LateralSpeed == 0 && DyingCountdown == 0;
  // The DyingCountdown test in still keeps a machine that dies at a standstill from having its
  // dying motion replaced by the life motion.
  if (Age == 0 || still) CubWalker::StartMotion(this, kMotionLife);
  // 4.
  if (JointManager) JointManager->AddJointAngles(kRadarPath, {0, 1000, 0});
  // 5.
  CubGameObject_CL::Update();
}

// Passes the position and velocity of this moment only, so the stand and walk hooks repeat the
// call to keep a loop with the moving machine. Mode 1 here is matched by mode 2 in Stop.
void CubSpiderCrubBody_CL::Loop(std::int32_t sound, std::uint32_t distance) {
  CubPose v;
  GetVelocity(&v.x, &v.y, &v.z);
  CubWalker::SoundAt(this, sound, 1, Pose, v, 0, 36000, distance, 255);
}

void CubSpiderCrubBody_CL::Stop(std::int32_t sound) {
  CubWalker::SoundAt(this, sound, 2, Pose, CubPose{}, 0, 36000, 0, 255);
}

// The moving sound has to be stopped here because walking may have left it running. The idle
// engine carries 30000 at a stand and 40000 in the walk.
void CubSpiderCrubBody_CL::UpdateStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  Stop(kEngineMove);
  Loop(kEngineIdle, 30000);
  Loop(kRadarSound, 20000);
}

void CubSpiderCrubBody_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // 1.
  if (!IsRemoved()) {
    Loop(kEngineIdle, 40000);
    Loop(kRadarSound, 20000);
  }
  // 2.
  if (sit->tactic == kTacticHold && sit->targetDistance < 40000 && sit->waypointBearing > 3000)
    Stop(kEngineMove);
  // 3. At fire range it stops pressing on and coasts.
  if (sit->targetDistance <= 30000 && TargetId != 0) {
    // No speed is added here, so PhysicsStep's 2 a step brings the machine to rest: from 150 that
    // takes 75 steps. The limit equals EngagementRange, and Fire still accepts a distance of
    // exactly 30000.
    Stop(kEngineMove);
  } else {
    // 4.
    ForwardSpeed = std::min(ForwardSpeed + 3, 150 + RouteSpeedBonus);
    // The 3 added above less PhysicsStep's 2 leaves a net gain of 1 for each pair of calls. The
    // ceiling is the same sum that GetSpeedCap reports.
    if (!IsRemoved()) Loop(kEngineMove, 50000);
    // 5. A footprint under each foot in turn.
    if (Age % 8 % 2 == 0) {
      // Even ages 0, 2, 4 and 6 within each eight select legs 0 to 3. At age 12 the remainder is
      // 4, so index 2 and path 51 are used; at age 13 it is 5 and no print is made.
      if (CubObjBase_CL* leg = PartOn(JointManager, kLowerLegs[Age % 8 / 2]))
        System->ObjectFactory.CreateObject(kDust, leg->GetPointWorld(kFootPoint), Angles, 0);
    }
  }
  // 6.
  if (sit->target && sit->tactic != kTacticHold) *countdown = 10;
}

// Engaging begins 10000 farther out than the halt in UpdateWalk, so the machine goes on closing in
// before it coasts.
void CubSpiderCrubBody_CL::ReviewTactic(CubAiSituation* sit) {
  if (sit->targetDistance <= 40000 && TargetId != 0) sit->tactic = kTacticEngage;
}

void CubSpiderCrubBody_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  // The clamp matters: a speed of 1 must become 0 and not -1, since Update recognises a standstill
  // by an exact zero.
  if (ForwardSpeed > 0) ForwardSpeed = std::max(ForwardSpeed - 2, 0);
  // The y axis points down, so falling is positive. From rest the limit of 800 is reached in 20
  // steps.
  VerticalSpeed = std::min(VerticalSpeed + 40, 800);
}

void CubSpiderCrubBody_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                        std::int32_t* turn_limit) {
  CubWalker::ChooseTacticCloseInSlow(*sit, mode, turn_limit);
}

// Angles are in hundredths of a degree: steps of 2 degrees in pitch and 7 in yaw, within 5 up, 3
// down and 30 in yaw.
void CubSpiderCrubBody_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                        std::int32_t* yaw_step, std::int32_t* up_limit,
                                        std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 200;
  *yaw_step = 700;
  *up_limit = 500;
  *down_limit = 300;
  *yaw_limit = 3000;
}

// A refusal returns before anything is created and leaves the fire delay untouched.
bool CubSpiderCrubBody_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  // 1-2.
  if (EngagementRange < sit->targetDistance) return false;
  // 255 is the answer for a clear line. It is tested between the two bodies' positions, not from
  // the muzzle, and without a target the test is skipped.
  if (sit->target && System->ObjectManager.CheckLineOfSight(Pose, sit->target->Pose) != 255)
    return false;
  // 3.
  CubObjBase_CL* gun = PartOn(JointManager, kGunPath);
  const CubPose muzzle = gun ? gun->GetPointWorld(kMuzzlePoint) : Pose;
  // 4. The shot leaves along the body, not the head.
  CubAngles a = Angles;
  // Scatter of about one degree either way in pitch and half a degree in heading, wrapped back
  // into the normal range.
  a.pitch = CubCommonCalc_CL::NormalizeAngle(a.pitch + GetRand(200) - 100);
  a.heading = CubCommonCalc_CL::NormalizeAngle(a.heading + GetRand(100) - 50);
  // Distance then shifts the scattered pitch by one degree: 25000 takes 100 off, 8000 adds 100,
  // and 10000 to 20000 inclusive leaves it alone.
  if (sit->targetDistance > 20000) {
    a.pitch = CubCommonCalc_CL::NormalizeAngle(a.pitch - 100);
  } else if (sit->targetDistance < 10000) {
    a.pitch = CubCommonCalc_CL::NormalizeAngle(a.pitch + 100);
  }
  // 5.
  CubPose ahead{};
  ahead.z = -300;
  // Forward is negative z, so this turns a step of 300 along the line of fire. A copy of the
  // angles is handed over because the originals are still needed for the flash, shell and sound.
  CubAngles turn = a;
  CubCommonCalc_CL::RotateVector(&ahead, &turn);
  const CubPose start = Plus(muzzle, ahead.x, ahead.y, ahead.z);
  // 6.
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(kMuzzleFlash, muzzle, a, 0);
  CubObjBase_CL* shell = factory.CreateObject(kShell, start, a, 0);
  // The cast also yields null when no shell was created. The machine's own speeds are passed on so
  // that the shot starts with its movement.
  if (auto* b = dynamic_cast<CubBullet02_CL*>(shell)) {
    b->State.drift = VerticalSpeed;
    b->State.extraForward = ForwardSpeed;
    b->State.extraSide = LateralSpeed;
  }
  if (shell) {
    shell->OwnerId = ObjectId;
    shell->OwnerType = kTypeId;
  }
  // 7.
  CubPose v;
  GetVelocity(&v.x, &v.y, &v.z);
  CubSoundRequest s;
  s.sound = kGunSound;
  s.source = muzzle;
  s.angles = a;
  s.velocity = v;
  s.coneHalfAngle = 16000;
  s.audibleDistance = 144000;
  s.sender = ObjectId;
  s.volume = 255;
  System->SoundManager.PlaySeAt(s);
  // 8.
  *fire_delay = 2;
  return true;
}

CubBoundingBox CubSpiderCrubBody_CL::GetBoundingBox() {
  std::int32_t bottom = 130;
  // A foot lower than 130 deepens the box, and one higher changes nothing. With the foot 500 below
  // the origin, bottom is 500 and the height 884, which leaves 384 above the origin.
  if (CubObjBase_CL* leg = PartOn(JointManager, kLowerLegs[0]))
    bottom = std::max(bottom, leg->GetPointWorld(kFootPoint).y - Pose.y);
  return CubBoundingBox::Upright(-1152, -1152, 2304, 2304, bottom, std::abs(bottom) + 384);
}

// ---- dying ----

void CubSpiderCrubBody_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                      std::int32_t owner_type) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (auto* flash = dynamic_cast<CubCommonEffect_CL*>(factory.CreateObject(kHitFlash, Pose, Angles, 0))) {
    flash->ScaleStart = 5.0;
    flash->ScaleEnd = 3.0;
  }
  factory.CreateObject(kFlash, Pose, Angles, 0);
  // Drawn once before the loop; a draw in the loop condition would change the limit on each pass.
  const std::int32_t debris = 15 + GetRand(20);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(kDebris, Pose, Angles, 0);
  factory.CreateOnGround(kShockWave, Pose, Angles);
  Stop(kEngineIdle);
  Stop(kEngineMove);
  Stop(kRadarSound);
  CubWalker::StartMotion(this, kMotionDying);
  *dying_countdown = 30;
  // The kill is reported with its owner at the start of dying, while the friendly count falls only
  // in FinishDying.
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::WalkingMachine);
}

void CubSpiderCrubBody_CL::DyingStep(std::int32_t* dying_countdown) {
  CubWalker::DyingStep(this, *dying_countdown);
}

void CubSpiderCrubBody_CL::FinishDying() {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (CubObjBase_CL* mark = factory.CreateObject(kImpactMark, Pose, JointAngles, 0))
    mark->SetScale(10.0);
  factory.CreateObject(kLastingFire, Pose, Angles, 0);
  factory.CreateObject(kHitFlash, Pose, Angles, 0);
  factory.CreateObject(kFlash, Pose, Angles, 0);
  for (int i = 0; i < 3; ++i) {
    CubPose at = Pose;
    at.x += GetRand(300) - 150;
    at.y += GetRand(300) - 150;
    at.z += GetRand(300) - 150;
    factory.CreateObject(kBigSmoke, at, Angles, 0);
  }
  factory.CreateObject(kShockWave, Plus(Pose, 0, 120, 0), Angles, 0);
  CubTankRoutines::SmokeCloudRing(factory, Pose, {6, 3, 1000, 50, 10, 5, 40, 20, 25, 6});
  const std::int32_t fragments = 3 + GetRand(3);
  for (std::int32_t i = 0; i < fragments; ++i)
    factory.CreateObject(kBurningFragment, Pose, Angles, 0);
  const std::int32_t debris = 15 + GetRand(20);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(kDebris, Pose, Angles, 0);
  CubWalker::SoundAtSelf(this, 35, 0, 36000, 180000, 400);
  // Stopped again although StartDying did so, so that a loop restarted in between does not outlast
  // the machine.
  Stop(kEngineIdle);
  Stop(kEngineMove);
  Stop(kRadarSound);
  --System->Director.FriendlyAliveCount;
}
