/*
 * Builds the truck's mesh from a constant model table and supplies the steps for standing, driving
 * and dying. The constructor fills the points and Init3d then ties the quads to them by pointer,
 * so the point array has to exist first and stay where it is. The state steps write two bob
 * phases, which Update turns into a tilt. The engine sound is requested on driving steps and
 * stopped both when dying starts and when it ends.
 */
#include "Object/Concreate/tanks/cub_4w_truck.h"

#include <algorithm>
#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/tanks/cub_4w_truck_model.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace R = CubTankRoutines;

namespace {

// Added to a face's palette number to make its colour word: palette 116 gives 0x10000074.
constexpr std::uint32_t kFlatColourBase = 0x10000000;

constexpr std::int32_t kEngineSound = 47;
constexpr std::int32_t kBlastSound = 34;
constexpr std::int32_t kFinalSound = 35;

constexpr std::int32_t kBlast = 31001;
constexpr std::int32_t kDebris = 31004;
constexpr std::int32_t kDust = 31006;

}  // namespace

Cub4wTruck_CL::Cub4wTruck_CL() {
  // The points are there before Init3d: the targets built on the truck keep
  // them without the truck's faces.
  BuildModel(0);
}

void Cub4wTruck_CL::BuildModel(std::uint8_t /*far_flag*/) {
  const CubPartModel& model = Cub4wTruckModel::kTruck;
  for (std::int32_t i = 0; i < kPointCount; ++i) {
    // Resets the point's other fields too, so a rebuild leaves nothing from the last frame beside
    // the model coordinates.
    Points[i] = CubModelPoint{};
    Points[i].x = model.points[i].x;
    Points[i].y = model.points[i].y;
    Points[i].z = model.points[i].z;
  }
  ModelPoints = Points;
  ModelPointCount = kPointCount;
}

void Cub4wTruck_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                           const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  BobPitchPhase = BobRollPhase = 0;
  R::InitVehicleView(this, 10);
  SetStateFlags(kAbilityWalk);
  SetSensorRanges(0, 0, 0);
  SetAimJoints(0, 0);
  SetSlopeLimits(0.15, 0.15);
  // Clearing the whole buffer and then copying at most one byte less than its size keeps Name
  // terminated for a text of any length.
  std::memset(Name, 0, sizeof Name);
  std::strncpy(Name, "SV", sizeof Name - 1);
  const CubPartModel& model = Cub4wTruckModel::kTruck;
  for (std::int32_t f = 0; f < kQuadCount; ++f) {
    const CubPartFace& face = model.faces[f];
    // Corners are pointers, so a later BuildModel changes the faces without adding them again. A
    // triangle repeats its last index, as the left door does with 7, 8, 3, 3.
    for (int k = 0; k < 4; ++k) Quads[f].corners[k] = &Points[face.corners[k]];
    Quads[f].colorWord = kFlatColourBase + static_cast<std::uint32_t>(face.palette);
    Quads[f].textureIndex = face.texture;
    AddQuad(&Quads[f]);
  }
}

void Cub4wTruck_CL::Update() {
  // Tilting before the base update means the phases are used as they stood when this call began.
  CubWalker::TiltWithBob(this, BobPitchPhase, BobRollPhase);
  CubGameObject_CL::Update();
}

CubBoundingBox Cub4wTruck_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-324, -450, 648, 900, 180, 252);
}

void Cub4wTruck_CL::Sound(std::int32_t sound, std::uint32_t mode, const CubPose& at,
                          const CubPose& velocity, std::uint32_t distance, std::uint32_t volume) {
  CubWalker::SoundAt(this, sound, mode, at, velocity, 0, 36000, distance, volume);
}

void Cub4wTruck_CL::StopEngine() { Sound(kEngineSound, 2, Pose, CubPose{}, 0, 255); }

void Cub4wTruck_CL::UpdateStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  BobPitchPhase = BobRollPhase = 0;
}

void Cub4wTruck_CL::UpdateWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  // The cap applies after the step, so 80 becomes 100 and not 120.
  ForwardSpeed = std::min(ForwardSpeed + 40, 100);
  if (Pose.distance < DrawDistance && Age % 5 == 0)
    System->ObjectFactory.CreateObject(kDust, Pose, Angles, 0);
  // Roll runs at twice the pace of pitch; the random jolt below makes that step 90 for pitch and
  // 80 for roll.
  BobPitchPhase += 30;
  BobRollPhase += 60;
  // Drawn on every driving frame: replays depend on it.
  if (GetRand(10) <= 2) {
    BobPitchPhase += 60;
    BobRollPhase += 20;
  }
  // The test comes after the random draw, so a removed truck still uses up its number but requests
  // no engine sound.
  if (IsRemoved()) return;
  CubPose velocity;
  GetVelocity(&velocity.x, &velocity.y, &velocity.z);
  Sound(kEngineSound, 1, Pose, velocity, 20000, 255);
}

void Cub4wTruck_CL::ChooseTactic(CubAiSituation* /*sit*/, std::uint8_t* mode,
                                 std::int32_t* turn_limit) {
  *mode = 2;
  *turn_limit = 200;
}

void Cub4wTruck_CL::PhysicsStep(CubAiSituation* /*sit*/) { CubWalker::GroundPhysicsStep(this); }

std::int32_t Cub4wTruck_CL::GetSpeedCap() { return CubWalker::SpeedCap100(); }

void Cub4wTruck_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                               std::int32_t owner_type) {
  R::DyingFlash(this, R::kLightDyingFlash);
  StopEngine();
  *dying_countdown = 7;
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::Vehicle);
  // The friendly count drops as soon as dying starts, not in FinishDying, and only when Side is
  // not 1.
  if (Side != 1) --System->Director.FriendlyAliveCount;
}

void Cub4wTruck_CL::DyingStep(std::int32_t* /*dying_countdown*/) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (Age % 4 == 0) {
    CubPose at = Pose;
    // Each axis takes its own draw, in x, y, z order; a draw of 900 moves the blast 300 along that
    // axis.
    at.x += GetRand(1200) - 600;
    at.y += GetRand(1200) - 600;
    at.z += GetRand(1200) - 600;
    factory.CreateObject(kBlast, at, Angles, 0);
    Sound(kBlastSound, 0, at, CubPose{}, 180000, 400);
  }
  if (GetRand(5) == 1) factory.CreateObject(kDebris, Pose, Angles, 0);
  BobPitchPhase = BobRollPhase = 0;
}

void Cub4wTruck_CL::FinishDying() {
  R::FinalBlastEffects(this, CubAngles{}, 1, 5, 5);
  Sound(kFinalSound, 0, Pose, CubPose{}, 180000, 400);
  StopEngine();
}
