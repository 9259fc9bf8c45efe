/*
 * Flies a jet that attacks in gun passes: it closes on a target, fires bursts along its nose,
 * breaks off towards its route and later searches again. The steps talk through shared fields:
 * Fire counts bursts, ReviewTactic turns a full count into a break-off countdown, ChooseTactic can
 * start the same countdown, and Update runs it down. UpdatePosture follows the terrain and raises
 * the warning that stops GetAimLimits from freeing the gun. Y grows downwards, forward is negative
 * z and angles are hundredths of a degree, so a negative pitch lifts the nose.
 */
#include "Object/Concreate/aircraft/cub_a10c.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/Concreate/effects/cub_heat_haze.h"
#include "Object/Concreate/weapons/cub_bullet05.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace {

constexpr CubBankRule kBank{4000, 4000, 500, 400, true};
// The ranges nest: rounds leave within kCannonRange, while aiming and the break-off checks start
// at kPassRange. kRunOut and kLockRange are also measured from the route point, to decide when
// searching resumes.
constexpr std::int32_t kCannonRange = 112000;
constexpr std::int32_t kPassRange = 168000;
constexpr std::int32_t kLockRange = 448000;
constexpr std::int32_t kRunOut = 280000;

}  // namespace

const CubEngineLoop CubA10c_CL::kEngineLoops[3] = {
    {81, 0, 36000, 180000, 350},
    {82, 0, 36000, 180000, 350},
    {83, 18000, 9000, 100000, 120},
};

void CubA10c_CL::BuildModel(std::uint8_t far_flag) {
  Mesh.Build(CubAircraftModels::kA10c, *this, far_flag ? LodPoints : nullptr);
}

void CubA10c_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                        const int* texture_table) {
  // Placed on the zero level it would start in the ground: it starts high instead.
  if (pose.y == 0 && system->Director.GetState() != CubSceneState::Ending) pose.y = -30000;
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(50);
  DrawDistance = 336000;
  FadeBand = 6000;
  DetailDistance = 336000;
  EngagementRange = kCannonRange;
  SetStateFlags(0x22);
  SetSensorRanges(kLockRange, 1000, 35000);
  SetAimJoints(0, 0);
  AirFlag = 1;
  FlareCountdown = 0;
  FlaresLeft = 5;
  TerrainWarning = 0;
  BurstCount = 0;
  PreviousBank = 0;
  BreakOffCountdown = 0;
  // Starting equal to Angles keeps the first UpdatePosture from seeing a turn that never happened.
  PreviousAngles = Angles;
  std::strncpy(Name, "A10C", sizeof Name - 1);
  HudCategory = 2;
  for (std::int32_t& p : LodPoints) p = -1;
  // These are the points Exhaust and Fire ask for by number; BuildModel passes the list along with
  // the far model only.
  LodPoints[0] = kExhaustPlusX;
  LodPoints[1] = kExhaustMinusX;
  LodPoints[2] = kMuzzlePoint;
  Mesh.Build(CubAircraftModels::kA10c, *this);
  Mesh.AddFaces(CubAircraftModels::kA10c, *this);
}

CubBoundingBox CubA10c_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-800, -800, 1600, 1600, 200, 400);
}

bool CubA10c_CL::CanEngage(CubObjBase_CL* object) {
  const std::int32_t type = object->GetTypeId();
  return type != 33 && type != 43 && type != 10004;
}

void CubA10c_CL::EnterWalk(CubAiSituation* sit, std::int32_t* countdown) {
  AircraftEnterWalkLong(sit, countdown);
}

void CubA10c_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // Faster while running out after a pass; the cap is met 30 a frame at a time.
  const bool running_out =
      BreakOffCountdown > 0 || (!sit->target && SearchOff == 1 && sit->tactic == kTacticRoute);
  const std::int32_t cap = running_out ? 1300 : 1000;
  // Above the cap the net change is -30, so the speed settles into a swing: with a cap of 1000,
  // 1000 goes to 970, then back to 1000. After a run-out at 1300 it sheds 30 a call rather than
  // dropping at once.
  ForwardSpeed += 30;
  if (ForwardSpeed > cap) ForwardSpeed -= 60;
  *countdown = 10;
}

bool CubA10c_CL::FartherFromRouteThan(std::int32_t distance) const {
  // Without a route point the jet counts as near, whatever the distance.
  if (!RouteList) return false;
  return Distance3D(Pose, At3(RouteList->x, RouteList->y, RouteList->z)) > distance;
}

void CubA10c_CL::ReviewTactic(CubAiSituation* sit) {
  if (Frozen == 1) return;
  // The countdown takes precedence over a target still in sight. Clearing BurstCount below keeps
  // the same full count from restarting the countdown on the next call.
  if (BurstCount >= kBurstsPerRun) BreakOffCountdown = kBreakOffFrames;
  if (BreakOffCountdown > 0) {
    sit->tactic = kTacticRoute;
    SearchOff = 1;
    TargetId = 0;
    BurstCount = 0;
  } else if (sit->target) {
    SearchOff = 1;
    TargetId = sit->target->ObjectId;
    sit->tactic = kTacticEngage;
    // A target may not draw the jet more than kLockRange from its route point; beyond that it
    // turns back with searching allowed again.
    if (FartherFromRouteThan(kLockRange)) {
      sit->tactic = kTacticRoute;
      SearchOff = 0;
    }
  } else {
    sit->tactic = kTacticRoute;
    // With no target, SearchOff keeps its value until the jet is more than kRunOut from the route
    // point, which gives it room to turn for a fresh pass with a new burst count.
    if (FartherFromRouteThan(kRunOut)) {
      SearchOff = 0;
      BurstCount = 0;
    }
  }

  if (MissileWarning == 1 && GetSkillLevel() >= 7 && HitPoints > 0 && FlaresLeft > 0 &&
      GetRand(8) == 0)
    FlareCountdown = 45;
  // From 45 the count passes 40, 35, 30, 25 and 20, one flare each, which uses up the five loaded
  // at the start. A new random hit sets it back to 45, above the window, and so delays the next
  // drop.
  if (FlaresLeft > 0 && FlareCountdown >= 20 && FlareCountdown <= 40 && FlareCountdown % 5 == 0)
    DropFlare();
  if (FlareCountdown > 0) --FlareCountdown;
}

void CubA10c_CL::DropFlare() {
  --FlaresLeft;
  // The pitch is scattered by about five degrees either way. The flare leaves with the jet's
  // forward speed along that line, plus 150 upwards.
  const CubAngles flare_angles{Angles.pitch + GetRand(1000) - 500, Angles.heading, 0};
  CubPose v;
  v.z = -ForwardSpeed;
  CubAngles turn = flare_angles;
  CubCommonCalc_CL::RotateVector(&v, &turn);
  if (auto* flare = dynamic_cast<CubFlare_CL*>(
          System->ObjectFactory.CreateObject(33002, Pose, flare_angles, 0))) {
    flare->Velocity[0] = v.x;
    flare->Velocity[1] = v.y - 150;
    flare->Velocity[2] = v.z;
  }
  PlaySoundFrom(this, Pose, 61, flare_angles, 36000, 50000, 255);
}

void CubA10c_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) {
  *turn_limit = 180;
  if (sit->tactic == kTacticRoute && SearchOff == 1 && !sit->target) {
    *mode = 3;
    return;
  }
  if (sit->tactic == kTacticEngage && sit->targetDistance <= static_cast<std::uint32_t>(kPassRange)) {
    const std::int32_t off = std::abs(sit->yawError);
    const std::uint32_t d = sit->targetDistance;
    // The pass is given up when the target is too far off the nose or closer than 10000. An error
    // of 3000 is accepted at 150000 but not at 100000, where the limit is 2000. Dropping the
    // target and starting the countdown makes ReviewTactic choose the route next.
    if (off > 4000 || (d <= static_cast<std::uint32_t>(kCannonRange) && off > 2000) || d < 10000) {
      *mode = 3;
      sit->target = nullptr;
      TargetId = 0;
      BreakOffCountdown = kBreakOffFrames;
      return;
    }
  }
  *mode = 2;
}

void CubA10c_CL::GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step,
                              std::int32_t* yaw_step, std::int32_t* up_limit,
                              std::int32_t* down_limit, std::int32_t* yaw_limit) {
  ZeroAimLimits(sit, pitch_step, yaw_step, up_limit, down_limit, yaw_limit);
  const std::int32_t p = Angles.pitch;
  const bool nose_steeply_down = p >= 1001 && p <= 18000;
  // The gun gets pitch freedom only, and only when nearly lined up, between 20000 and kPassRange,
  // with no terrain warning and the nose at most ten degrees down. Heading errors have to be flown
  // out by the jet itself.
  if (std::abs(sit->yawError) > 300 || sit->targetDistance <= 20000 ||
      sit->targetDistance >= static_cast<std::uint32_t>(kPassRange) || TerrainWarning != 0 ||
      nose_steeply_down)
    return;
  *pitch_step = 200;
  *up_limit = 3000;
  *down_limit = 3000;
}

bool CubA10c_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  if (sit->targetDistance > static_cast<std::uint32_t>(kCannonRange)) return false;
  if (std::abs(sit->pitchError) > 150) return false;
  if (sit->target && System->ObjectManager.CheckLineOfSight(Pose, sit->target->Pose) != 255)
    return false;
  const CubPose muzzle = GetPointWorld(kMuzzlePoint);
  // The gun line points two degrees above the nose.
  const CubAngles shot{Angles.pitch - 200, Angles.heading, Angles.roll};
  CubObjectFactory_CL& factory = System->ObjectFactory;
  for (std::int32_t k = 0; k < 3; ++k) {
    factory.CreateObject(31009, muzzle, shot, 0);
    // The three rounds start 0, 3300 and 6600 ahead of the muzzle on the shot line, so one call
    // lays down a short stream. Each also takes over the jet's own speeds.
    CubPose along;
    along.z = -3300 * k;
    CubAngles turn = shot;
    CubCommonCalc_CL::RotateVector(&along, &turn);
    const CubPose at = At3(muzzle.x + along.x, muzzle.y + along.y, muzzle.z + along.z);
    if (auto* round = dynamic_cast<CubBullet05_CL*>(factory.CreateObject(40005, at, shot, 0))) {
      round->State.drift = VerticalSpeed;
      round->State.extraForward = ForwardSpeed;
      round->State.extraSide = LateralSpeed;
    }
    if (k == 0) {
      if (CubObjBase_CL* smoke = factory.CreateObject(31010, muzzle, shot, 0)) smoke->SetScale(8.0);
    }
  }
  *fire_delay = std::max((11 - static_cast<std::int32_t>(GetSkillLevel())) * 3 / 10, 1);
  // The sound belongs to the whole run, so it starts with the first burst only; the count must go
  // up after this test.
  if (BurstCount == 0) {
    PlaySoundFrom(this, muzzle, 31, shot, 16000, 360000, 320);
    PlaySoundFrom(this, muzzle, 31, shot, 16000, 360000, 320);
    PlaySoundFrom(this, muzzle, 31, shot, 16000, 450000, 100);
  }
  ++BurstCount;
  return true;
}

void CubA10c_CL::UpdatePosture(CubAiSituation* sit) {
  if (Frozen == 1 || HitPoints == 0) return;
  std::int32_t t = -100 * AngleDiff(PreviousAngles.heading, Angles.heading);
  BankStep(this, t, kBank, &PreviousBank);

  // Terrain following: look 20000 ahead along last frame's flight line.
  CubPose ahead;
  ahead.z = -20000;
  CubAngles look = PreviousAngles;
  CubCommonCalc_CL::RotateVector(&ahead, &look);
  const std::int32_t g =
      AircraftGroundHeight(System, Pose.x + ahead.x, Pose.y + ahead.y, Pose.z + ahead.z);
  const std::int32_t d = Pose.y - g;
  // Height is the jet's own y against the ground ahead: less than 10000 above it pulls up hard,
  // and at 18000 or more the nose eases down. In between the warning keeps its value, so it does
  // not flicker.
  if (d > -10000) {
    AddAngles(CubAngles{-400, 0, 0});
    TerrainWarning = 1;
  } else if (d <= -18000 && Angles.pitch != 0) {
    TerrainWarning = 0;
    AddAngles(CubAngles{40, 0, 0});
  } else if (sit->tactic == kTacticRoute && d > -16000) {
    AddAngles(CubAngles{-80, 0, 0});
  }
  std::int32_t p = CubCommonCalc_CL::NormalizeAngle(Angles.pitch);
  // Limits the pitch to 20 degrees up and 40 down: 33000 becomes 34000, and 5000 becomes 4000.
  if (p > 18000 && p < 34000) p = 34000;
  if (p > 4000 && p < 18000) p = 4000;
  Angles.pitch = p;
  ModelDirty = 1;
}

void CubA10c_CL::Exhaust() {
  if (Age % 2 != 0) return;
  // Ages divisible by four use one nozzle and the other even ages the second, so each emits every
  // fourth frame.
  const std::int32_t point = Age % 4 == 0 ? kExhaustMinusX : kExhaustPlusX;
  auto* haze = dynamic_cast<CubHeatHaze_CL*>(
      System->ObjectFactory.CreateObject(32009, GetPointWorld(point), Angles, 0));
  // The shimmer lags 80..110 a frame behind the jet; drawn with or without it.
  const std::int32_t vx = GetRand(10) + LateralSpeed - 5;
  const std::int32_t vy = GetRand(10) + VerticalSpeed - 5;
  const std::int32_t vz = GetRand(30) + 80 - ForwardSpeed;
  if (!haze) return;
  haze->VelocityX = vx;
  haze->VelocityY = vy;
  haze->VelocityZ = vz;
}

void CubA10c_CL::Update() {
  if (Frozen == 1 || System->Director.GetState() == CubSceneState::Ending) {
    CubGameObject_CL::Update();
    return;
  }
  if (BreakOffCountdown > 0) --BreakOffCountdown;
  Exhaust();
  if (HitPoints > 0) PlayEngineLoops(this, kEngineLoops, 1);
  CubGameObject_CL::Update();
  // Copied after the base update, so the next frame's turn and look-ahead start from the angles
  // this frame ended with.
  PreviousAngles = Angles;
  // Alive or falling, the jet ends where it meets the ground; no one scores a
  // live one that flies in, a shot-down one was scored when it was hit.
  const CubGround_CL* ground = System->ObjectManager.GetGround();
  // The base update may already have removed the jet, so that is checked first to avoid a second
  // burst. Y grows downwards, hence at or above the ground value means contact.
  if (ground && !IsRemoved() && Pose.y >= ground->HeightAt(Pose.x, Pose.y, Pose.z)) {
    AircraftCrashBurst(this, kEngineLoops);
    Remove();
  }
}

void CubA10c_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                            std::int32_t owner_type) {
  AircraftDowningBurst(this, dying_countdown, owner_id, owner_type, kEngineLoops);
}

void CubA10c_CL::DyingStep(std::int32_t* dying_countdown) {
  JetDyingStep(this, dying_countdown);
}
