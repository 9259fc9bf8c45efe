/*
 * Moves the freight train's cars, copies their model tables into drawable records and plays out
 * their destruction. Every update looks the locomotive up by id: while it is found the car keeps
 * its speed, and once it is not the car brakes to a stop by itself. A destroyed car goes through
 * DestroyCar, which sets off the blast, has the locomotive detach cars and then reports the kill.
 */
#include "Object/Concreate/vehicles/cub_siberia_train_base.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/Concreate/vehicles/cub_siberia_train01.h"
#include "Object/cub_ground.h"
#include "Object/cub_shooter.h"
#include "kit/kit.h"

namespace R = CubTankRoutines;

namespace {
// Added to a nonzero palette index, so palette 5 becomes colour word 0x10000005; index 0 keeps the
// word at 0.
constexpr std::uint32_t kFlatColourBase = 0x10000000;
constexpr std::int32_t kBlastSound = 35;

CubPose Offset(CubPose p, std::int32_t dx, std::int32_t dy, std::int32_t dz) {
  p.x += dx;
  p.y += dy;
  p.z += dz;
  return p;
}
}  // namespace

// ---- the model ----

CubSiberiaTrainLook::CubSiberiaTrainLook(const CubPartModel& model)
    : Model(model), Points(model.points.size()), Quads(model.faces.size()) {}

// Rewrites the points in place from the table and clears their other fields. The quads and the
// object hold pointers into this vector, so it must keep its constructor size; a reallocation
// would leave them dangling.
void CubSiberiaTrainLook::Build(CubObj3d_CL* object) {
  for (std::size_t i = 0; i < Points.size(); ++i) {
    Points[i] = CubModelPoint{};
    Points[i].x = Model.points[i].x;
    Points[i].y = Model.points[i].y;
    Points[i].z = Model.points[i].z;
  }
  object->ModelPoints = Points.data();
  object->ModelPointCount = static_cast<std::uint32_t>(Points.size());
}

// Meant for one call at setup, since each call hands the same quads to the object again. Later
// rebuilds need Build alone, because the quad corners point at the rewritten points.
void CubSiberiaTrainLook::AddQuads(CubObj3d_CL* object) {
  Build(object);
  for (std::size_t f = 0; f < Quads.size(); ++f) {
    const CubPartFace& face = Model.faces[f];
    for (int k = 0; k < 4; ++k) Quads[f].corners[k] = &Points[face.corners[k]];
    // Drawn by texture alone; a palette entry rides along where the table has one.
    Quads[f].colorWord =
        face.palette == 0 ? 0 : kFlatColourBase + static_cast<std::uint32_t>(face.palette);
    Quads[f].textureIndex = face.texture;
    object->AddQuad(&Quads[f]);
  }
}

// ---- what the train objects share ----

namespace CubSiberiaTrain {

void RunningSound(CubObjBase_CL* object, std::uint32_t mode, std::uint32_t distance) {
  CubSoundRequest r;
  r.sound = CubSiberiaTrainBase_CL::kRunningSound;
  r.mode = mode;
  r.source = object->Pose;
  r.angles = object->Angles;
  r.velocity.x = -CubSiberiaTrainBase_CL::kSpeed;
  r.coneOffset = 0;
  r.coneHalfAngle = 36000;
  r.audibleDistance = distance;
  r.sender = object->ObjectId;
  r.volume = 255;
  object->System->SoundManager.PlaySeAt(r);
}

std::int32_t GroundY(CubObjBase_CL* object) {
  CubGround_CL* ground = object->System->ObjectManager.GetGround();
  // Update stores this result in Pose.y, so without a ground the car keeps its height.
  if (!ground) return object->Pose.y;
  return ground->HeightAt(object->Pose.x, object->Pose.y, object->Pose.z) - 1;
}

void Blast(CubObjBase_CL* object, bool hit_flash) {
  CubObjectFactory_CL& factory = object->System->ObjectFactory;
  const CubPose at = object->Pose;
  const CubAngles angles = object->Angles;
  if (hit_flash) factory.CreateObject(R::kHitFlash, at, angles, 0);
  factory.CreateObject(R::kBlastFlash, at, angles, 0);
  for (int i = 0; i < 3; ++i) {
    const std::int32_t dx = GetRand(300) - 150;
    const std::int32_t dy = GetRand(300) - 150;
    const std::int32_t dz = GetRand(300) - 150;
    factory.CreateObject(R::kBigSmoke, Offset(at, dx, dy, dz), angles, 0);
  }
  R::SmokeCloudRing(factory, at);
  const std::int32_t fragments = 2 + GetRand(3);
  for (std::int32_t i = 0; i < fragments; ++i)
    factory.CreateObject(R::kBurningFragment, at, angles, 0);
  const std::int32_t debris = 5 + GetRand(5);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(R::kDebris, at, angles, 0);
  factory.CreateOnGround(R::kShockWave, at, angles);
  RunningSound(object, 2, 40000);
  CubSoundRequest r;
  r.sound = kBlastSound;
  r.mode = 0;
  r.source = at;
  r.angles = angles;
  r.coneOffset = 0;
  r.coneHalfAngle = 36000;
  r.audibleDistance = 180000;
  r.sender = object->ObjectId;
  r.volume = 400;
  object->System->SoundManager.PlaySeAt(r);
  // DestroyCar still uses the object after this, to find the locomotive and report the kill, so
  // Remove must leave it usable.
  object->Remove();
}

void ReportKill(CubObjBase_CL* object, CubObjBase_CL* attacker) {
  const CubShooter shooter = CubShooterOf(attacker);
  object->System->Director.OnObjectDestroyed(object, shooter.id, shooter.type,
                                             CubKillClass::Vehicle);
}

}  // namespace CubSiberiaTrain

// ---- the cars ----

void CubSiberiaTrainBase_CL::InitCar(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                     const int* texture_table, std::uint32_t hit_points) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(hit_points);
  DrawDistance = 100000;
  FadeBand = 40000;
  DetailDistance = 100000;
  HiddenFromLink = 1;
  Look.AddQuads(this);
}

CubSiberiaTrain01_CL* CubSiberiaTrainBase_CL::Locomotive() const {
  if (LinkId == 0 || !System) return nullptr;
  // The cast also turns an id that belongs to another kind of object into null, which counts as
  // uncoupled.
  return dynamic_cast<CubSiberiaTrain01_CL*>(System->ObjectManager.FindById(LinkId));
}

// From speed 200 an uncoupled car needs 40 frames to reach 0 and covers 195 + 190 + ... + 0 = 3900
// on the way. The last stop request goes out on the frame that lands on 0. With a scenario list
// the position is left alone here, but a coupled sound car still plays its running sound.
void CubSiberiaTrainBase_CL::Update() {
  const bool coupled = IsCoupled();
  if (!ScenarioList) {
    if (!coupled) {
      // Rolling to a halt; the running sound is stopped on every frame of it.
      Speed -= 5;
      if (Speed < 0) Speed = 0;
      else CubSiberiaTrain::RunningSound(this, 2, 40000);
    }
    Pose.x -= Speed;
    Pose.y = CubSiberiaTrain::GroundY(this);
  }
  if (!IsRemoved() && coupled && SoundCar) CubSiberiaTrain::RunningSound(this, 1, 40000);
  CubObj3d_CL::Update();
}

void CubSiberiaTrainBase_CL::DestroyCar(CubObjBase_CL* attacker, bool hit_flash) {
  CubSiberiaTrain::Blast(this, hit_flash);
  if (CubSiberiaTrain01_CL* locomotive = Locomotive()) locomotive->DetachCars(this);
  CubSiberiaTrain::ReportKill(this, attacker);
}
