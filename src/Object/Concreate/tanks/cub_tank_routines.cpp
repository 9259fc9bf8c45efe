/*
 * Carries a jointed vehicle from driving to wreck, along with the range-based choice of movement
 * and a simple physics step. Dying runs in three stages: a first burst with the kill report,
 * scattered explosions while the countdown lasts, then a final blast that lowers one of the
 * director's alive counts. Effects come from the system's object factory and are adjusted only
 * after a checked cast. GetRand feeds replays, so adding, dropping or reordering a draw changes
 * everything drawn after it.
 */
#include "Object/Concreate/tanks/cub_tank_routines.h"

#include <algorithm>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/tanks/cub_tank_hull.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace CubTankRoutines {

namespace {

// Gives null both for a null object and for one of another type, so callers need a single test
// before setting effect fields.
CubCommonEffect_CL* AsEffect(CubObjBase_CL* object) {
  return dynamic_cast<CubCommonEffect_CL*>(object);
}

// A request from a still source: zero velocity and the full 36000 cone, angles being in hundredths
// of a degree.
void SoundAt(CubGameObject_CL* unit, std::int32_t sound, std::uint32_t mode, const CubPose& at,
             std::uint32_t distance, std::uint32_t volume) {
  CubWalker::SoundAt(unit, sound, mode, at, CubPose{}, 0, 36000, distance, volume);
}

}  // namespace

void InitVehicleView(CubObjBase_CL* unit, std::uint32_t hit_points) {
  unit->SetHitPoints(hit_points);
  unit->DrawDistance = 56000;
  unit->FadeBand = 6000;
  unit->DetailDistance = 66000;
}

void TankHullBuildModel(CubTankHull_CL* hull, std::uint8_t far_flag) {
  // The qualified name bypasses virtual dispatch; a plain call from a class whose BuildModel
  // override leads here would recurse without end.
  hull->CubTankHull_CL::BuildModel(far_flag);
}

void TankHullUpdate(CubTankHull_CL* hull) {
  // The tilt is laid before the base update runs, and that call is qualified so that an Update
  // override using this routine is not entered again.
  CubWalker::TiltWithBob(hull, hull->BobPitchPhase, hull->BobRollPhase);
  hull->CubGameObject_CL::Update();
}

void DyingFlash(CubGameObject_CL* unit, const CubDyingFlash& flash) {
  CubObjectFactory_CL& factory = unit->System->ObjectFactory;
  CubObjBase_CL* hit_flash = factory.CreateObject(kHitFlash, unit->Pose, unit->Angles, 0);
  if (CubCommonEffect_CL* effect = AsEffect(hit_flash)) {
    effect->ScaleStart = flash.scaleStart;
    effect->ScaleEnd = flash.scaleEnd;
  }
  factory.CreateObject(kBlastFlash, unit->Pose, unit->Angles, 0);
  // With a base of 10 and a draw of 4, 14 pieces are made.
  const std::int32_t debris = flash.debrisBase + GetRand(flash.debrisBase);
  for (std::int32_t i = 0; i < debris; ++i)
    factory.CreateObject(kDebris, unit->Pose, unit->Angles, 0);
  factory.CreateOnGround(kShockWave, unit->Pose, unit->Angles);
}

void TankStartDying(CubTankHull_CL* hull, std::int32_t* countdown, std::int32_t owner_id,
                    std::int32_t owner_type) {
  DyingFlash(hull);
  // Mode 2 with distance 0 is the stop request for a loop; both loops need one, since either may
  // be playing.
  SoundAt(hull, kIdleLoop, 2, hull->Pose, 0, 255);
  SoundAt(hull, kDriveLoop, 2, hull->Pose, 0, 255);
  *countdown = 7;
  hull->System->Director.OnObjectDestroyed(hull, owner_id, owner_type, CubKillClass::Armoured);
}

void VehicleDyingStep(CubGameObject_CL* unit, CubTankHull_CL* own_request) {
  CubObjectFactory_CL& factory = unit->System->ObjectFactory;
  // Successive blasts come at ages 0, 4, 8 and so on, each up to 600 units off the centre on every
  // axis. The three offset draws are made only on those frames.
  if (unit->Age % 4 == 0) {
    CubPose at = unit->Pose;
    at.x += GetRand(1200) - 600;
    at.y += GetRand(1200) - 600;
    at.z += GetRand(1200) - 600;
    factory.CreateObject(kBlast, at, unit->Angles, 0);
    if (own_request)
      own_request->Sound(kBlastSound, 0, at, unit->Angles, CubPose{}, 36000, 200, 400);
    else
      SoundAt(unit, kBlastSound, 0, at, 180000, 400);
  }
  // Drawn on every call, outside the age test, so debris can also appear between blasts.
  if (GetRand(5) == 1) factory.CreateObject(kDebris, unit->Pose, unit->Angles, 0);
}

void TankDyingStep(CubTankHull_CL* hull) {
  VehicleDyingStep(hull);
  hull->BobPitchPhase = 0;
  hull->BobRollPhase = 0;
}

void HullDyingStep(CubTankHull_CL* hull) { VehicleDyingStep(hull, hull); }

void SmokeCloudRing(CubObjectFactory_CL& factory, const CubPose& centre, const CubSmokeRing& ring) {
  const std::int32_t clouds = ring.countBase + GetRand(ring.countSpread);
  for (std::int32_t i = 0; i < clouds; ++i) {
    // Whole degrees turned into hundredths: a draw of 90 gives 9000.
    const std::int32_t roll = GetRand(360) * 100;
    CubPose at = centre;
    // A scatter of 500 draws from a span of 1000 and subtracts 500, which centres the offset on
    // zero.
    at.x += GetRand(2 * ring.scatter) - ring.scatter;
    at.y += GetRand(2 * ring.scatter) - ring.scatter;
    at.z += GetRand(2 * ring.scatter) - ring.scatter;
    CubObjBase_CL* made = factory.CreateObject(kSmokeCloud, at, CubAngles{36000, 36000, roll}, 0);
    // The draws are part of the replay, taken whether or not a cloud came.
    const std::int32_t speed = GetRand(ring.speedSpread);
    const std::int32_t scale_start = ring.startBase + GetRand(ring.startSpread);
    const std::int32_t scale_end = ring.endBase + GetRand(ring.endSpread);
    const std::int32_t life = ring.lifeBase + GetRand(ring.lifeSpread);
    if (CubCommonEffect_CL* cloud = AsEffect(made)) {
      cloud->Speed = speed;
      cloud->SpeedStep = 0;
      cloud->Spin = 0;
      cloud->ScaleStart = scale_start;
      cloud->ScaleEnd = scale_end;
      cloud->Life = life;
    }
  }
}

void FinalBlastEffects(CubGameObject_CL* unit, const CubAngles& mark_angles,
                       std::int32_t fragment_base, std::int32_t debris_base,
                       std::int32_t debris_spread) {
  CubObjectFactory_CL& factory = unit->System->ObjectFactory;
  // The factory may return null, so the mark is enlarged only when it exists.
  if (CubObjBase_CL* mark = factory.CreateObject(kImpactMark, unit->Pose, mark_angles, 0))
    mark->SetScale(10.0);
  factory.CreateObject(kLastingFire, unit->Pose, unit->Angles, 0);
  factory.CreateObject(kHitFlash, unit->Pose, unit->Angles, 0);
  factory.CreateObject(kBlastFlash, unit->Pose, unit->Angles, 0);
  for (int i = 0; i < 3; ++i) {
    CubPose at = unit->Pose;
    at.x += GetRand(300) - 150;
    at.y += GetRand(300) - 150;
    at.z += GetRand(300) - 150;
    factory.CreateObject(kBigSmoke, at, unit->Angles, 0);
  }
  factory.CreateObject(kShockWave, unit->Pose, unit->Angles, 0);
  SmokeCloudRing(factory, unit->Pose);
  const std::int32_t fragments = fragment_base + GetRand(3);
  for (std::int32_t i = 0; i < fragments; ++i)
    factory.CreateObject(kBurningFragment, unit->Pose, unit->Angles, 0);
  const std::int32_t debris = debris_base + GetRand(debris_spread);
  for (std::int32_t i = 0; i < debris; ++i)
    factory.CreateObject(kDebris, unit->Pose, unit->Angles, 0);
}

void FinalBlast(CubGameObject_CL* unit, std::int32_t debris_base, std::int32_t debris_spread,
                std::int32_t* counter) {
  // The mark takes the joint angles, whereas the other effects take the unit's plain angles. One
  // fragment is certain and GetRand(3) may add more.
  FinalBlastEffects(unit, unit->JointAngles, 1, debris_base, debris_spread);
  SoundAt(unit, kFinalBlastSound, 0, unit->Pose, 180000, 400);
  SoundAt(unit, kIdleLoop, 2, unit->Pose, 0, 255);
  SoundAt(unit, kDriveLoop, 2, unit->Pose, 0, 255);
  // Falls on every call, without a check for zero, so this must run exactly once per unit that was
  // counted in.
  --*counter;
}

void TankFinishDying(CubGameObject_CL* unit) {
  FinalBlast(unit, 10, 10, &unit->System->Director.EnemyAliveCount);
}

void FriendlyVehicleFinishDying(CubGameObject_CL* unit) {
  FinalBlast(unit, 10, 10, &unit->System->Director.FriendlyAliveCount);
}

void ChooseTacticByRange(CubGameObject_CL* unit, CubAiSituation* sit, std::uint8_t* mode,
                         std::int32_t* turn_limit) {
  *turn_limit = 200;
  if (sit->tactic == CubGameObject_CL::kTacticRoute) {
    *mode = 2;
    return;
  }
  // The bounds belong to the nearer band: exactly 20000 gives mode 5 and exactly 10000 gives mode
  // 6.
  const std::uint32_t d = sit->targetDistance;
  *mode = d > 20000 ? 2 : (d > 10000 ? 5 : 6);
  // The draw is made only when the line is blocked, because the test stops at the first false
  // part. One result in twenty replaces the range mode with 1 and sets the hold of 15.
  if (!unit->IsLineClear(sit) && GetRand(20) == 0) {
    *mode = 1;
    unit->TacticHoldCountdown = 15;
  }
}

void ArtilleryAimLimits(std::int32_t* pitch_step, std::int32_t* yaw_step, std::int32_t* up_limit,
                        std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 50;
  *yaw_step = 90;
  *up_limit = 8500;
  *down_limit = 500;
  *yaw_limit = 15000;
}

void ArtilleryPhysicsStep(CubGameObject_CL* unit) {
  // From 25 the speed goes 15, 5, 0; the clamp stops braking from turning into reverse. A negative
  // speed is left as it is.
  if (unit->ForwardSpeed > 0) unit->ForwardSpeed = std::max(unit->ForwardSpeed - 10, 0);
  // A fall of 780 becomes 800, not 820.
  unit->VerticalSpeed = std::min(unit->VerticalSpeed + 40, 800);
}

void DrawFlatPaletteQuad(CubObj3d_CL* object, CubModelQuad* quad) {
  object->DrawFlatModelQuad(quad);
}

}  // namespace CubTankRoutines
