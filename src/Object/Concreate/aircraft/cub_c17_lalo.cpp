/*
 * Flies a transport to a waypoint, runs a timed drop there and takes it off the map. DropCountdown
 * carries the state: zero on the approach, 60 on arrival, then counted down to 1 by DropStep,
 * which ties each action to a fixed count. Update runs DropStep, then ArrivalTest, then the border
 * test, so each works on the route the one before left. Once shot down, StartDying makes the first
 * effects and silences the engines, and the shared wreck routines do the rest.
 */
#include "Object/Concreate/aircraft/cub_c17_lalo.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr CubBankRule kBank{3000, 3000, 500, 200, false};
constexpr CubTerrainBand kBand{25000, 30000, -100, -50, -5};

void DropFirstWaypoint(CubObjBase_CL* o) {
  CubWaypoint* w = o->RouteList;
  if (!w) return;
  // The head moves on before the node is freed, so RouteList does not point at deleted memory. An
  // empty route is left alone.
  o->RouteList = w->next;
  delete w;
}

}  // namespace

void CubC17Lalo_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubAircraftModels::kC17, *this);
}

void CubC17Lalo_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                           const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(1500);
  DrawDistance = 800000;
  FadeBand = 40000;
  DetailDistance = 800000;
  EngagementRange = 0;
  SetStateFlags(2);
  SetSensorRanges(0, 0, 0);
  SetAimJoints(1, 1);
  NotTargetable = 1;
  AirFlag = 1;
  NoMapSensorArc = 1;
  std::strncpy(Name, "C17", sizeof Name - 1);
  HudCategory = 2;
  SavedAngles = Angles;
  Mesh.Build(CubAircraftModels::kC17, *this);
  Mesh.AddFaces(CubAircraftModels::kC17, *this);
}

CubBoundingBox CubC17Lalo_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-4200, -4200, 8400, 8400, 1200, 2400);
}

void CubC17Lalo_CL::SetTargetObject(std::int32_t object_id) {
  // The waypoint is made from the target's position at this moment and does not follow it
  // afterwards. An unknown id adds nothing.
  if (CubObjBase_CL* target = System->ObjectManager.FindById(object_id))
    PushAircraftWaypoint(this, target->Pose.x, target->Pose.y, target->Pose.z);
}

void CubC17Lalo_CL::SetTargetPoint(std::int32_t x, std::int32_t y, std::int32_t z) {
  PushAircraftWaypoint(this, x, y, z);
}

void CubC17Lalo_CL::FlareSalvo() {
  CubPose v;
  v.z = -ForwardSpeed;
  // Bank is left out, so the flares' motion follows the nose alone even in a turn.
  CubAngles level{Angles.pitch, Angles.heading, 0};
  CubCommonCalc_CL::RotateVector(&v, &level);
  CubAngles last;
  for (int k = 0; k < 3; ++k) {
    CubAngles a;
    if (k == 0) {
      // The first flare adds 7000 to 9000 to the pitch. The other two stay within 1000 of it and
      // turn 8000 to 10000 to one side and to the other.
      a.pitch = Angles.pitch + 9000 - GetRand(2000);
      a.heading = Angles.heading;
    } else {
      a.pitch = Angles.pitch + GetRand(2000) - 1000;
      a.heading = Angles.heading - GetRand(2000) + (k == 1 ? 10000 : -8000);
    }
    auto* flare = dynamic_cast<CubFlare_CL*>(System->ObjectFactory.CreateObject(33002, Pose, a, 0));
    // Drawn even when no flare came, so the random sequence stays the same. At -10 to -30 it is
    // upward, as y grows downward.
    const std::int32_t rise = -10 - GetRand(20);
    if (flare) {
      flare->Velocity[0] = v.x / 2;
      flare->Velocity[1] = rise;
      flare->Velocity[2] = v.z / 2;
    }
    last = a;
  }
  PlaySoundFrom(this, Pose, 61, last, 36000, 50000, 400);
}

void CubC17Lalo_CL::DropWingman() {
  CubPose offset = At3(0, 1200, 2400);
  CubAngles level{Angles.pitch, Angles.heading, 0};
  CubCommonCalc_CL::RotateVector(&offset, &level);
  const CubPose at = At3(Pose.x + offset.x, Pose.y + offset.y, Pose.z + offset.z);
  CubObjBase_CL* wingman =
      System->ObjectFactory.CreateObject(kWingmanType, at, CubAngles{0, Angles.heading, 0}, 0);
  // A wingman that cannot be made is skipped and the drop sequence goes on.
  if (!wingman) return;
  CubWaypoint follow;
  follow.kind = 4;
  follow.sequence = 1;
  follow.radius = 50000;
  // The largest int as timeout means the waypoint practically does not run out.
  follow.timeout = static_cast<std::uint32_t>(INT_MAX);
  wingman->PushWaypoint(follow);
}

void CubC17Lalo_CL::DropStep() {
  // Zero means no drop has begun and 1 that it is over; both stay as they are. Resting at 1 rather
  // than 0 keeps ArrivalTest from starting a second drop.
  if (DropCountdown <= 1) return;
  // ArrivalTest sets 60 after this step has run, so the first salvo, at 59, comes one Update later
  // and the wingman, at 50, ten Updates after arrival.
  switch (--DropCountdown) {
    case 59:
    case 31:
    case 22:
    case 18:
      FlareSalvo();
      break;
    case 50:
      DropWingman();
      break;
    case 30: {
      std::int32_t w = 0, h = 0;
      AircraftMapTiles(System, &w, &h);
      // The way out: 500 tiles put this coordinate at 500 * 6144 = 3072000.
      PushAircraftWaypoint(this, w * 6144, 0, h * 6144);
      break;
    }
    case 25:
      // UpdateWalk hands this offset to the terrain step, so the change in height starts with its
      // next call.
      ClimbOffset = 50000;
      break;
    default:
      break;
  }
}

void CubC17Lalo_CL::ArrivalTest() {
  if (DropCountdown != 0 || !RouteList) return;
  const CubPose w = At3(RouteList->x, RouteList->y, RouteList->z);
  // Height is ignored, and the differences are taken in 64 bits so that distant points cannot
  // overflow.
  if (Hypot2DWide(std::int64_t{w.x} - Pose.x, std::int64_t{w.z} - Pose.z) < 20000) {
    DropCountdown = 60;
    DropFirstWaypoint(this);
    return;
  }
  const std::int32_t d = Distance3D(Pose, w);
  const CubAngles to = FacingAngles(Pose, w);
  const std::int32_t e = std::abs(AngleDiff(Angles.heading, to.heading));
  // Too far off the nose to turn onto in time: the approach is missed.
  if (e > d / 1400 * 70 || e > 7000) DropFirstWaypoint(this);
}

void CubC17Lalo_CL::Update() {
  TargetId = 0;
  if (EnginesSilent == 0 && !IsRemoved()) PlayEngineLoops(this, kEngineLoops, 1);
  if (HitPoints != 0) {
    // At speed 1400 the factor is -70, so a heading difference of 50 asks for -3500. Below speed
    // 20 the integer division gives 0 and no bank is asked for.
    const std::int32_t t = AngleDiff(SavedAngles.heading, Angles.heading) * (ForwardSpeed / -20);
    BankStep(this, t, kBank, nullptr);
  }
  DropStep();
  ArrivalTest();
  const bool outside = Pose.x < -kBorder || Pose.x > kBorder || Pose.z < -kBorder || Pose.z > kBorder;
  // Being outside counts only once the drop has begun or the route is empty, so a transport still
  // approaching from beyond the border is kept. The loops are stopped before it is removed.
  if ((DropCountdown > 0 || !RouteList) && outside && !IsRemoved()) {
    StopEngineLoopsAsListed(this, kLeavingStops);
    Remove();
  }
  // Stored before the base update, so the next bank calculation sees any turn made inside it;
  // storing it afterwards would hide that turn.
  SavedAngles = Angles;
  CubGameObject_CL::Update();
}

void CubC17Lalo_CL::EnterWalk(CubAiSituation* sit, std::int32_t* countdown) {
  AircraftEnterWalk(sit, countdown);
}

void CubC17Lalo_CL::UpdateWalk(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  // From rest, 14 calls reach the top speed of 1400, the figure ArrivalTest counts its steps with.
  ForwardSpeed = std::min(ForwardSpeed + 100, 1400);
  TerrainBandStep(this, SavedAngles, ClimbOffset, kBand);
  *countdown = 10;
}

void CubC17Lalo_CL::StartDying(std::int32_t* dying_countdown, std::int32_t /*owner_id*/,
                               std::int32_t /*owner_type*/) {
  *dying_countdown = 15;
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (auto* flash = dynamic_cast<CubCommonEffect_CL*>(factory.CreateObject(31015, Pose, Angles, 0))) {
    flash->ScaleStart = 40.0;
    flash->ScaleEnd = 20.0;
  }
  factory.CreateObject(32000, Pose, Angles, 0);
  const std::int32_t fragments = 6 + GetRand(3);
  for (std::int32_t i = 0; i < fragments; ++i) factory.CreateObject(33000, Pose, Angles, 0);
  const std::int32_t debris = 20 + GetRand(15);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(31004, Pose, Angles, 0);
  AircraftSmokeClouds(this);
  PlayEngineLoops(this, kEngineLoops, 2);
  PlayAircraftSound(this, 35, Angles, 36000, 180000, 400, ObjectId);
  // Keeps Update from requesting the loops again after the mode 2 request above.
  EnginesSilent = 1;
  ClearScenario();
}

void CubC17Lalo_CL::FinishDying() { AircraftCrashBurst(this, kEngineLoops); }

void CubC17Lalo_CL::DyingStep(std::int32_t* dying_countdown) {
  AircraftWreckDyingStep(this, dying_countdown);
}

void CubC17Lalo_CL::ChooseTactic(CubAiSituation* /*sit*/, std::uint8_t* mode,
                                 std::int32_t* turn_limit) {
  *mode = 2;
  *turn_limit = 70;
}

void CubC17Lalo_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  // Adds 20 a call up to 20: from -50 it runs -30, -10, 10, 20 and stays there.
  VerticalSpeed = std::min(VerticalSpeed + 20, 20);
}

void CubC17Lalo_CL::ReviewTactic(CubAiSituation* sit) { AircraftRouteReviewTactic(sit); }
