/*
 * Turns a fire point at the head of the route into a ripple of rockets. ReviewTactic converts the
 * point's radius to a pitch error through Elevation, and Fire launches once the pitch and yaw
 * errors are both small and the opening countdown has run out. With no fire point at the head,
 * ReviewTactic drops the target and holds. Dying, aim limits and physics go to routines shared
 * with other vehicles.
 */
#include "Object/Concreate/vehicles/cub_mlrs_body.h"

#include <algorithm>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/Concreate/tanks/cub_tank_tactics.h"
#include "Object/Concreate/vehicles/cub_mlrs_pod.h"
#include "Object/Concreate/vehicles/cub_vehicle_models.h"
#include "Object/cub_geometry.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace R = CubTankRoutines;

namespace {
constexpr std::int32_t kRocket = 40013;
constexpr std::int32_t kLaunchSound = 80;
constexpr std::uint8_t kFirePoint = 6;
// Within a tenth of a degree, or the rocket stays in its cell.
constexpr std::int32_t kLaunchTolerance = 10;
}  // namespace

CubMlrsBody_CL::CubMlrsBody_CL() : CubTankHull_CL(CubVehicleModels::kMlrsHull, false) {}

CubBoundingBox CubMlrsBody_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-620, -620, 1240, 1240, 155, 620);
}

void CubMlrsBody_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                            const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  RocketsLeft = kRockets;
  LaunchCountdown = 10;
  R::InitVehicleView(this, 50);
  EngagementRange = 80000;
  // Aim and fire only: it is laid on its fire points, never driven.
  SetStateFlags(kAbilityFire);
  SetSensorRanges(0, 0, 10000);
  // The same numbers Fire uses to fetch its parts: 11 is the pod, which gives the pitch, and 1 is
  // the turret.
  SetAimJoints(11, 1);
  SetSlopeLimits(0.3, 0.3);
  FlagWord = 0;
  CubTankTactics::SetName(this, "MLRS");
  HudCategory = 0;
  ++System->Director.FriendlyAliveCount;
  AddModelQuads();
}

std::int32_t CubMlrsBody_CL::Elevation(std::uint32_t radius) {
  // Dividing both sides by three keeps the slope: radius 30000 gives 10000 against 2000, about
  // 11.3 degrees. The division comes before the cast, so even the largest unsigned radius, cut to
  // 1431655765, fits a signed value.
  return CubCommonCalc_CL::GetVectorAngle(-static_cast<std::int32_t>(radius / 3), 2000);
}

void CubMlrsBody_CL::ReviewTactic(CubAiSituation* sit) {
  const CubWaypoint* w = RouteList;
  if (w && w->kind == kFirePoint) {
    // The radius stands in for a measured distance. Only the pitch error is worked out here; the
    // yaw error is left as the caller filled it.
    sit->targetDistance = w->radius;
    sit->pitchError = AngleDiff(sit->aimPitch, Elevation(w->radius));
    return;
  }
  // It never engages a unit, whatever the driver noticed.
  sit->target = nullptr;
  sit->tactic = kTacticHold;
}

// A refusal leaves the delay untouched and spends no rocket; only a launch returns true and sets
// the delay.
bool CubMlrsBody_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  if (RocketsLeft == 0) return false;
  const CubWaypoint* w = RouteList;
  if (!w || w->kind != kFirePoint) return false;
  if (std::abs(sit->pitchError) > kLaunchTolerance || std::abs(sit->yawError) > kLaunchTolerance)
    return false;
  // Sits behind the aim test, so only calls with the pod on its mark count: the first ten return
  // false and the eleventh launches. Later rockets find it at zero and do not wait.
  if (LaunchCountdown > 0) {
    --LaunchCountdown;
    return false;
  }
  CubObjBase_CL* turret = PartAt(1);
  CubObjBase_CL* pod = PartAt(11);
  if (!turret || !pod) return false;

  const CubPose launch = pod->GetPointWorld(CubMlrsPod_CL::kLaunchPoint);
  // Heading adds the hull's to the turret's, so 2000 on a hull at 9000 gives 11000; pitch adds the
  // pod's to the turret's.
  CubAngles angles = turret->GetWorldAngles();
  angles.heading += Angles.heading;
  angles.pitch += pod->GetWorldAngles().pitch;
  // Scatters each rocket by up to about 1.5 degrees in pitch and heading, far more than the aim
  // tolerance, so a ripple spreads even when the pod is still.
  angles.pitch += GetRand(300) - 150;
  angles.heading += GetRand(300) - 150;
  CubPose ahead;
  // Moves the rocket 800 forward, along the scattered direction it will fly. The flash and the
  // sound stay at the launch point itself.
  ahead.z = -800;
  CubCommonCalc_CL::RotateVector(&ahead, &angles);
  CubPose start = launch;
  start.x += ahead.x;
  start.y += ahead.y;
  start.z += ahead.z;

  CubObjectFactory_CL& factory = System->ObjectFactory;
  // The flash is optional: if the cast gives null, the rocket still goes.
  if (auto* flash =
          dynamic_cast<CubCommonEffect_CL*>(factory.CreateObject(R::kHitFlash, launch, angles, 0))) {
    flash->Life = 4;
    flash->ScaleStart = 18.0;
    flash->ScaleEnd = 2.0;
  }
  factory.CreateObject(kRocket, start, angles, 0);
  Sound(kLaunchSound, 0, launch, angles, Velocity(), 16000, 60000, 255);
  --RocketsLeft;
  *fire_delay = 10;
  return true;
}

void CubMlrsBody_CL::UpdateStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  if (IsRemoved()) return;
  SoundHere(R::kIdleLoop, 1, Velocity(), 36000, 16000, 255);
  // Sends the drive loop mode 2, as StartDying does for both loops, where UpdateWalk sends mode 1.
  SoundHere(R::kDriveLoop, 2, Velocity(), 36000, 180, 255);
}

void CubMlrsBody_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // From rest the speed goes 30, then 50, and stays there.
  ForwardSpeed = std::min(ForwardSpeed + 30, 50);
  if (sit->target && sit->tactic != 0) *countdown = 10;
  if (Age % 5 == 0) System->ObjectFactory.CreateObject(R::kDust, Pose, Angles, 0);
  if (IsRemoved()) return;
  SoundHere(R::kIdleLoop, 1, Velocity(), 36000, 20000, 255);
  SoundHere(R::kDriveLoop, 1, Velocity(), 36000, 40000, 255);
}

void CubMlrsBody_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                std::int32_t owner_type) {
  R::DyingFlash(this);
  SoundHere(R::kIdleLoop, 2, CubPose{}, 36000, 0, 255);
  SoundHere(R::kDriveLoop, 2, CubPose{}, 36000, 0, 255);
  *dying_countdown = 7;
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::Vehicle);
}

void CubMlrsBody_CL::FinishDying() { R::FriendlyVehicleFinishDying(this); }

void CubMlrsBody_CL::DyingStep(std::int32_t* /*dying_countdown*/) { R::VehicleDyingStep(this); }

void CubMlrsBody_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                  std::int32_t* turn_limit) {
  CubWalker::ChooseTacticCloseIn(*sit, mode, turn_limit);
}

void CubMlrsBody_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                  std::int32_t* yaw_step, std::int32_t* up_limit,
                                  std::int32_t* down_limit, std::int32_t* yaw_limit) {
  R::ArtilleryAimLimits(pitch_step, yaw_step, up_limit, down_limit, yaw_limit);
}

void CubMlrsBody_CL::PhysicsStep(CubAiSituation* /*sit*/) { R::ArtilleryPhysicsStep(this); }
