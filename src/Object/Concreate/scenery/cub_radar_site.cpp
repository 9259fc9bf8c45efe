/*
 * Keeps the radar site at a fixed height over the terrain and runs its destruction in three
 * stages. Init3d and Update both go through HoldOnGround, so the height is taken anew on an
 * update. StartDying makes the flashes and debris, sets the countdown and reports the loss;
 * DyingStep adds scattered explosions, and FinishDying hands over to the shared crash burst.
 */
#include "Object/Concreate/scenery/cub_radar_site.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_c17_routines.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/scenery/cub_airport_models.h"
#include "Object/Concreate/tanks/cub_tank_tactics.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace {
constexpr std::int32_t kHitFlash = 31015;
constexpr std::int32_t kBlastFlash = 32000;
constexpr std::int32_t kDebris = 31004;
constexpr std::int32_t kBigExplosion = 31001;
constexpr std::int32_t kExplosionSound = 34;
// The wreck's fires and marks spread GetRand(80) x 40 - 1600 about it.
constexpr CubCrashScatter kSiteScatter{80, 40, 40};
}  // namespace

CubRadarSite_CL::CubRadarSite_CL() : Look(CubAirportModels::kRadarSite) {}

// Smaller y is higher. With the ground at 1000 the pose goes to -5281, and the underside, 6280
// below it, lies at 999. Without a ground the pose stays as it was.
void CubRadarSite_CL::HoldOnGround() {
  if (const CubGround_CL* ground = System->ObjectManager.GetGround())
    Pose.y = ground->HeightAt(Pose.x, Pose.y, Pose.z) - kGroundOffset;
}

void CubRadarSite_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(kHitPoints);
  DrawDistance = 252000;
  FadeBand = 6000;
  DetailDistance = 252000;
  EngagementRange = 0;
  SetStateFlags(0);
  SetSensorRanges(245000, 36000, 0);
  SetAimJoints(0, 0);
  SetSlopeLimits(0.0, 0.0);
  CubTankTactics::SetName(this, "RADAR");
  HoldOnGround();
  Look.AddQuads(this);
}

CubBoundingBox CubRadarSite_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-4000, -4000, 8000, 8000, 6280, 9600);
}

// The hold and the zeroed speed come before the base update, so that it starts from the corrected
// height with no fall left over.
void CubRadarSite_CL::Update() {
  HoldOnGround();
  VerticalSpeed = 0;
  CubGameObject_CL::Update();
}

void CubRadarSite_CL::DrawQuad(CubModelQuad* quad) {
  if (System->ObjectManager.IsFlirOn() == 1) SetDrawBright(0, 100, 0);
  CubObj3d_CL::DrawQuad(quad);
}

void CubRadarSite_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                 std::int32_t owner_type) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  // The cast gives null when no object or one of another type comes back; the scaling is then
  // skipped and the rest goes on.
  if (auto* flash = dynamic_cast<CubCommonEffect_CL*>(factory.CreateObject(kHitFlash, Pose, Angles, 0))) {
    flash->ScaleStart = 50.0;
    flash->ScaleEnd = 30.0;
  }
  factory.CreateObject(kBlastFlash, Pose, Angles, 0);
  const std::int32_t debris = 15 + GetRand(10);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(kDebris, Pose, Angles, 0);
  *dying_countdown = kDyingFrames;
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::Facility);
}

// Paced by Age and chance, not by the countdown, which it leaves alone.
void CubRadarSite_CL::DyingStep(std::int32_t* /*dying_countdown*/) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (Age % 4 == 0) {
    CubPose at = Pose;
    // A roll of 0 gives -2000, 50 gives 0 and 75 gives 1000, on all three axes independently.
    at.x += GetRand(100) * 40 - 2000;
    at.y += GetRand(100) * 40 - 2000;
    at.z += GetRand(100) * 40 - 2000;
    factory.CreateObject(kBigExplosion, at, Angles, 0);
    CubSoundRequest r;
    r.sound = kExplosionSound;
    // The sound comes from the shifted explosion, not from the site's centre.
    r.source = at;
    r.angles = Angles;
    r.coneHalfAngle = 36000;
    r.audibleDistance = 108000;
    r.sender = ObjectId;
    r.volume = 400;
    r.frequency = -1;
    System->SoundManager.PlaySeAt(r);
  }
  if (GetRand(5) == 1) factory.CreateObject(kDebris, Pose, Angles, 0);
}

void CubRadarSite_CL::FinishDying() { C17CrashBurst(this, kSiteScatter, false); }
