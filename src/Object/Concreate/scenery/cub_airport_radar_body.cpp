/*
 * Runs the radar housing as a unit with hit points, from setup to destruction. An update turns the
 * antenna joint unless a scenario is pending, then hands over to the base. The overridden hooks
 * sound the radar while it stands and hold its speeds at zero. Dying goes through StartDying,
 * DyingStep and FinishDying: the first sets the countdown and reports the loss, and all three
 * throw out blasts or debris.
 */
#include "Object/Concreate/scenery/cub_airport_radar_body.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/scenery/cub_airport_models.h"
#include "Object/Concreate/tanks/cub_tank_tactics.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

namespace {
constexpr std::int32_t kHitFlash = 31015;
constexpr std::int32_t kBlastFlash = 32000;
constexpr std::int32_t kDebris = 31004;
constexpr std::int32_t kShockWave = 31007;
constexpr std::int32_t kBigExplosion = 31001;
constexpr std::int32_t kFireballBase = 31014;
constexpr std::int32_t kLastingFire = 33001;
constexpr std::int32_t kBigSmoke = 32001;
constexpr std::int32_t kSmokePuff = 38001;
constexpr std::int32_t kBurningFragment = 33000;
constexpr std::int32_t kExplosionSound = 34;
constexpr std::int32_t kFinalBlastSound = 35;
constexpr std::uint32_t kBlastReach = 180000;

CubPose Shifted(CubPose p, std::int32_t dx, std::int32_t dy, std::int32_t dz) {
  p.x += dx;
  p.y += dy;
  p.z += dz;
  return p;
}
}  // namespace

// The base draw is called by its qualified name, because a virtual call would come back here
// through either radar class's DrawQuad and never end.
void CubAirportRadarDrawQuad(CubObj3d_CL* object, CubModelQuad* quad) {
  // Palette quads leave here, so they get no green FLIR pass.
  if (quad->textureIndex == 0) {
    CubScenery::PaletteDrawQuad(object, quad);
    return;
  }
  if (object->System->ObjectManager.IsFlirOn() == 1) {
    SetDrawBright(0, 255, 0);
    SetDrawBlendMode(10, 255);
    object->CubObj3d_CL::DrawQuad(quad);
    // Sets up the second pass, which is the shared draw below; with FLIR off that draw is the only
    // one.
    SetDrawBlendMode(2, 150);
  }
  object->CubObj3d_CL::DrawQuad(quad);
}

CubAirportRadarBody_CL::CubAirportRadarBody_CL() : Look(CubAirportModels::kAirportRadarBody) {}

void CubAirportRadarBody_CL::BuildModel(std::uint8_t far_flag) {
  if (far_flag) {
    Look.BuildLod(this);
  } else {
    Look.Build(this);
  }
}

void CubAirportRadarBody_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                    const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(kHitPoints);
  DrawDistance = 112000;
  FadeBand = 6000;
  DetailDistance = 112000;
  SetStateFlags(0);
  SetSensorRanges(175000, 36000, 0);
  SetAimJoints(0, 0);
  SetSlopeLimits(0.0, 0.0);
  CubTankTactics::SetName(this, "RADAR");
  HudCategory = 0;
  // Counted from here, also for a housing a scene makes on its own.
  ++System->Director.FriendlyAliveCount;
  Look.AddQuads(this);
}

CubBoundingBox CubAirportRadarBody_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-480, -480, 960, 960, 120, 1200);
}

// At 1000 a frame out of 36000 to a turn, the antenna goes round once in 36 updates. Without a
// joint manager the turn is skipped and the base update still runs.
void CubAirportRadarBody_CL::Update() {
  // A pending scenario command holds the antenna where it points.
  if (!ScenarioList)
    if (CubJointManager_CL* joints = GetJointManager())
      joints->AddJointAngles(kAntennaPath, CubAngles{0, kSpinPerFrame, 0});
  CubGameObject_CL::Update();
}

void CubAirportRadarBody_CL::DrawQuad(CubModelQuad* quad) { CubAirportRadarDrawQuad(this, quad); }

void CubAirportRadarBody_CL::Sound(std::int32_t sound, std::uint32_t mode, const CubPose& at,
                                   std::uint32_t reach, std::uint32_t volume) {
  CubSoundRequest r;
  r.sound = sound;
  r.mode = mode;
  r.source = at;
  r.angles = Angles;
  r.coneHalfAngle = 36000;
  r.audibleDistance = reach;
  r.sender = ObjectId;
  r.volume = volume;
  r.frequency = -1;
  System->SoundManager.PlaySeAt(r);
}

// Asked for again on each call, with mode 1; the dying code sends the same sound id with mode 2.
void CubAirportRadarBody_CL::UpdateStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  if (!IsRemoved()) Sound(kRadarSound, 1, Pose, kRadarReach, 255);
}

// Zeroed without calling the base step, so a speed set elsewhere does not carry over.
void CubAirportRadarBody_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  ForwardSpeed = 0;
  VerticalSpeed = 0;
}

void CubAirportRadarBody_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                        std::int32_t owner_type) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  // The cast gives null both when nothing was created and when the effect is of another class, so
  // the scales are set only on a real match.
  if (auto* flash = dynamic_cast<CubCommonEffect_CL*>(factory.CreateObject(kHitFlash, Pose, Angles, 0))) {
    flash->ScaleStart = 4.0;
    flash->ScaleEnd = 2.0;
  }
  factory.CreateObject(kBlastFlash, Pose, Angles, 0);
  // Rolled once before the loop; in the loop condition it would draw again on each pass.
  const std::int32_t debris = 5 + GetRand(5);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(kDebris, Pose, Angles, 0);
  factory.CreateOnGround(kShockWave, Pose, Angles);
  Sound(kRadarSound, 2, Pose, 0, 255);
  *dying_countdown = kDyingFrames;
  // Reported at the start of dying, so the loss counts before the blasts of DyingStep and
  // FinishDying.
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::Vehicle);
  if (Side != 1) --System->Director.FriendlyAliveCount;
}

void CubAirportRadarBody_CL::DyingStep(std::int32_t* /*dying_countdown*/) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  // One age in four gets a blast, so a run of seven ages holds one or two.
  if (Age % 4 == 0) {
    // Drawn into named values first, since C++ does not fix the order in which function arguments
    // are evaluated and the replay needs a fixed one.
    const std::int32_t dx = GetRand(1200) - 600;
    const std::int32_t dy = GetRand(1200) - 600;
    const std::int32_t dz = GetRand(1200) - 600;
    const CubPose at = Shifted(Pose, dx, dy, dz);
    factory.CreateObject(kBigExplosion, at, Angles, 0);
    Sound(kExplosionSound, 0, at, kBlastReach, 400);
  }
  if (GetRand(5) == 1) factory.CreateObject(kDebris, Pose, Angles, 0);
}

void CubAirportRadarBody_CL::FinishDying() {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  // Stays at zero when there is no joint manager or no root node; only the fireball uses the
  // root's angles.
  CubAngles root_angles{};
  if (CubJointManager_CL* joints = GetJointManager())
    if (const CubJointNode* root = joints->GetRootNode()) root_angles = root->angles;
  if (CubObjBase_CL* base = factory.CreateObject(kFireballBase, Pose, root_angles, 0))
    base->SetScale(10.0);
  factory.CreateObject(kLastingFire, Pose, Angles, 0);
  factory.CreateObject(kHitFlash, Pose, Angles, 0);
  factory.CreateObject(kBlastFlash, Pose, Angles, 0);
  for (int i = 0; i < 3; ++i) {
    const std::int32_t dx = GetRand(300) - 150;
    const std::int32_t dy = GetRand(300) - 150;
    const std::int32_t dz = GetRand(300) - 150;
    factory.CreateObject(kBigSmoke, Shifted(Pose, dx, dy, dz), Angles, 0);
  }
  factory.CreateObject(kShockWave, Pose, Angles, 0);
  const std::int32_t puffs = 6 + GetRand(3);
  for (std::int32_t i = 0; i < puffs; ++i) {
    const std::int32_t dx = GetRand(2000) - 1000;
    const std::int32_t dy = GetRand(2000) - 1000;
    const std::int32_t dz = GetRand(2000) - 1000;
    const CubAngles out{36000, 36000, GetRand(360) * 100};
    auto* e = dynamic_cast<CubCommonEffect_CL*>(
        factory.CreateObject(kSmokePuff, Shifted(Pose, dx, dy, dz), out, 0));
    // The draws are part of the replay, taken whether or not a puff came.
    const std::int32_t speed = GetRand(50);
    const std::int32_t scale_start = 10 + GetRand(5);
    const std::int32_t scale_end = 40 + GetRand(20);
    const std::int32_t life = 25 + GetRand(6);
    // Skips only the settings, after all four draws, so a failed creation leaves the random
    // sequence in step.
    if (!e) continue;
    e->Speed = speed;
    e->SpeedStep = 0;
    e->Spin = 0;
    e->ScaleStart = scale_start;
    e->ScaleEnd = scale_end;
    e->Life = life;
  }
  const std::int32_t fragments = 1 + GetRand(3);
  for (std::int32_t i = 0; i < fragments; ++i)
    factory.CreateObject(kBurningFragment, Pose, Angles, 0);
  const std::int32_t debris = 5 + GetRand(5);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(kDebris, Pose, Angles, 0);
  Sound(kFinalBlastSound, 0, Pose, kBlastReach, 400);
  Sound(kRadarSound, 2, Pose, 0, 255);
}
