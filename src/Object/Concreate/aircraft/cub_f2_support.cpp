/*
 * Flies a single bombing run and then leaves the map for good. Update drives it: ReleaseAndTrack
 * follows the target until the distance matches the height, then starts StrikeCountdown, and from
 * the next frame StrikeStep plays bombs, flares, exit waypoint and climb at fixed counts. The
 * countdown stops at 1 and never returns to 0, which blocks a second strike and marks the aircraft
 * as free to be removed beyond the border. Steering limit, speed and release distance share the
 * figures 150 and 1700 and must be changed together.
 */
#include "Object/Concreate/aircraft/cub_f2_support.h"

#include <algorithm>
#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/aircraft/cub_f2.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/Concreate/weapons/cub_bomb.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr CubTerrainBand kBand{17000, 25000, -200, -100, -10};

// The route owns its nodes: the head is unlinked before it is deleted, and an empty route is left
// alone.
void DropFirstWaypoint(CubObjBase_CL* o) {
  CubWaypoint* w = o->RouteList;
  if (!w) return;
  o->RouteList = w->next;
  delete w;
}

}  // namespace

void CubF2Support_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubAircraftModels::kF2, *this);
}

// Reports the scripted F-2's type id, so code that asks by type can't tell the two apart.
std::int32_t CubF2Support_CL::GetTypeId() { return CubF2_CL::kTypeId; }

void CubF2Support_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* texture_table) {
  // Unlike the scripted F-2, this one isn't added to FriendlyAliveCount, and StartDying
  // accordingly takes nothing off.
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  CubF2_CL::InitF2(this);
  SavedAngles = Angles;
  TrailPointPlusX = Pose;
  TrailPointMinusX = Pose;
  Mesh.Build(CubAircraftModels::kF2, *this);
  Mesh.AddFaces(CubAircraftModels::kF2, *this);
}

CubBoundingBox CubF2Support_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-2160, -2700, 4320, 3870, 270, 720);
}

// The id is kept even if no object is found, but then no waypoint is pushed.
void CubF2Support_CL::SetTargetObject(std::int32_t object_id) {
  TargetObjectId = object_id;
  if (CubObjBase_CL* target = System->ObjectManager.FindById(object_id))
    PushAircraftWaypoint(this, target->Pose.x, target->Pose.y, target->Pose.z);
}

void CubF2Support_CL::SetTargetPoint(std::int32_t x, std::int32_t y, std::int32_t z) {
  // Forgets any earlier object, so that tracking doesn't drag the route away from the fixed point.
  TargetObjectId = 0;
  PushAircraftWaypoint(this, x, y, z);
}

void CubF2Support_CL::StrikeStep() {
  // Idle at 0 before the strike and at 1 after it. The release sets 60, so the first value handled
  // is 59, which drops the first bomb.
  if (StrikeCountdown <= 1) return;
  const std::int32_t c = --StrikeCountdown;
  CubObjectFactory_CL& factory = System->ObjectFactory;
  switch (c) {
    case 59:
    case 53:
    case 47:
      // Each bomb starts level, whatever the aircraft's pitch, and takes on its forward speed.
      if (auto* bomb = dynamic_cast<CubBomb_CL*>(
              factory.CreateObject(40014, Pose, CubAngles{0, Angles.heading, Angles.roll}, 0)))
        bomb->ForwardSpeed = ForwardSpeed;
      break;
    case 31:
    case 27:
    case 22:
    case 18:
    case 10:
    case 4: {
      CubPose v;
      // Forward is negative z. Rotated by pitch and heading without roll, this gives the
      // aircraft's own velocity; the flare gets half of its x and z and a small upward speed of
      // its own.
      v.z = -ForwardSpeed;
      CubAngles level{Angles.pitch, Angles.heading, 0};
      CubCommonCalc_CL::RotateVector(&v, &level);
      const CubAngles flare_angles{1750 + GetRand(500), Angles.heading, 0};
      auto* flare = dynamic_cast<CubFlare_CL*>(factory.CreateObject(33002, Pose, flare_angles, 0));
      const std::int32_t rise = -(GetRand(20) + 10);
      if (flare) {
        flare->Velocity[0] = v.x / 2;
        flare->Velocity[1] = rise;
        flare->Velocity[2] = v.z / 2;
      }
      PlaySoundFrom(this, Pose, 61, flare_angles, 36000, 50000, 400);
      break;
    }
    // The exit point is added only after the last bomb at 47, and the climb follows five frames
    // later.
    case 30: {
      std::int32_t w = 0, d = 0;
      AircraftMapTiles(System, &w, &d);
      PushAircraftWaypoint(this, w * 6144, 0, d * 6144);
      break;
    }
    case 25:
      // Takes effect through UpdateWalk, which passes it to TerrainBandStep.
      ClimbOffset = 50000;
      break;
    default:
      break;
  }
}

void CubF2Support_CL::ReleaseAndTrack() {
  if (!RouteList || StrikeCountdown != 0) return;
  const CubPose node = At3(RouteList->x, RouteList->y, RouteList->z);
  const std::int32_t d = Distance3D(node, Pose);
  const std::int32_t h =
      std::abs(Pose.y - AircraftGroundHeight(System, node.x, node.y, node.z));
  // The release distance grows with height above the ground at the node. From 20000 up it is (33 +
  // 11) * 1700 = 74800, or 44 frames of flight at full speed.
  const std::int32_t release = (h / 600 + 11) * 1700;
  if (release > 0 && d < release) {
    StrikeCountdown = 60;
    TargetObjectId = 0;
    DropFirstWaypoint(this);
    return;
  }
  CubObjBase_CL* target = System->ObjectManager.FindById(TargetObjectId);
  // Only ground targets are followed; for one in the air the node stays where it was.
  if (!target || target->AirFlag != 0) return;
  const std::int32_t d2 = Distance3D(target->Pose, Pose);
  const CubAngles to_target = FacingAngles(Pose, target->Pose);
  const std::int32_t a = std::abs(AngleDiff(Angles.heading, to_target.heading));
  // Compares the turn needed with the turn possible before arrival, at 150 a frame and 1700 units
  // a frame. From 34000 away that is 20 * 150 = 3000, so a target 31 degrees off is no longer
  // tracked and the aircraft flies on to its last known point.
  if (a > d2 / 1700 * 150) {
    TargetObjectId = 0;
  } else if (a > 7000) {
    // More than 70 degrees off with room to turn: the run is given up and its node dropped as
    // well.
    TargetObjectId = 0;
    DropFirstWaypoint(this);
  } else {
    RouteList->x = target->Pose.x;
    RouteList->y = target->Pose.y;
    RouteList->z = target->Pose.z;
  }
}

void CubF2Support_CL::Update() {
  // Cleared each frame before the base update, so no target carries over from the last one.
  TargetId = 0;
  if (EnginesSilent == 0) {
    CubF2_CL::Exhaust(this);
    if (!IsRemoved()) AircraftEngineSounds(this);
  }
  if (HitPoints != 0)
    CubF2_CL::BankAndTrails(this, SavedAngles, 2160, -720, &TrailPointPlusX, &TrailPointMinusX);
  StrikeStep();
  ReleaseAndTrack();
  const bool outside = Pose.x < -kBorder || Pose.x > kBorder || Pose.z < -kBorder || Pose.z > kBorder;
  // An aircraft still on its way in with a route may be outside the border; only one that has
  // struck or has no route is removed there.
  if ((StrikeCountdown > 0 || !RouteList) && outside && !IsRemoved()) {
    AircraftStopEngineSounds(this);
    Remove();
  }
  SavedAngles = Angles;
  CubGameObject_CL::Update();
}

void CubF2Support_CL::EnterWalk(CubAiSituation* sit, std::int32_t* countdown) {
  AircraftEnterWalk(sit, countdown);
}

void CubF2Support_CL::UpdateWalk(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  // Any speed from 0 up becomes 1700 in one call, the figure ReleaseAndTrack counts on.
  ForwardSpeed = std::min(ForwardSpeed + 1700, 1700);
  TerrainBandStep(this, SavedAngles, ClimbOffset, kBand);
  *countdown = 10;
}

void CubF2Support_CL::StartDying(std::int32_t* dying_countdown, std::int32_t /*owner_id*/,
                                 std::int32_t /*owner_type*/) {
  *dying_countdown = 15;
  CubF2_CL::DyingBurst(this);
  EnginesSilent = 1;
  ClearScenario();
}

void CubF2Support_CL::FinishDying() {
  AircraftCrashBurst(this);
  Remove();
}

void CubF2Support_CL::DyingStep(std::int32_t* dying_countdown) {
  AircraftWreckDyingStep(this, dying_countdown);
}

void CubF2Support_CL::ChooseTactic(CubAiSituation* /*sit*/, std::uint8_t* mode,
                                   std::int32_t* turn_limit) {
  *mode = 2;
  *turn_limit = 150;
}

void CubF2Support_CL::PhysicsStep(CubAiSituation* /*sit*/) { F2PhysicsStep(this); }

void CubF2Support_CL::ReviewTactic(CubAiSituation* sit) { AircraftRouteReviewTactic(sit); }
