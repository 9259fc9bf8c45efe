/*
 * Moves a locomotive and keeps the list of cars coupled to it. Init3d makes the cars and links
 * both ways: the list holds their ids, and each car holds the locomotive's. Cars are looked up by
 * id at each use, so one that no longer exists is simply skipped.
 */
#include "Object/Concreate/vehicles/cub_siberia_train01.h"

#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/tanks/cub_tank_tactics.h"
#include "Object/Concreate/vehicles/cub_vehicle_models.h"
#include "Object/cub_ground.h"

CubSiberiaTrain01_CL::CubSiberiaTrain01_CL() : Look(CubVehicleModels::kLocomotive) {}

CubBoundingBox CubSiberiaTrain01_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-1000, -500, 2000, 1000, 0, 800);
}

void CubSiberiaTrain01_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                  const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(750);
  for (std::int32_t i = 0; i < kCars; ++i) {
    CubPose at = pose;
    // The train runs towards lower x, so cars trail at higher x: the first 1800 behind, the
    // twentieth 36000.
    at.x += kCarSpacing * (i + 1);
    CubObjBase_CL* made = System->ObjectFactory.CreateObject(kCarTable[i], at, angles, 0);
    auto* car = dynamic_cast<CubSiberiaTrainBase_CL*>(made);
    CarIds[i] = 0;
    if (!car) continue;
    car->Speed = CubSiberiaTrainBase_CL::kSpeed;
    car->SoundCar = i % 5 == 0 ? 1 : 0;
    CarIds[i] = car->ObjectId;
  }
  // The locomotive is numbered once this returns, with the factory's next id,
  // the one the cars are linked to.
  for (std::int32_t i = 0; i < kCars; ++i)
    if (CubSiberiaTrainBase_CL* car = CarAt(i)) car->LinkId = System->ObjectFactory.NextObjectId;
  // From here to the return nothing may ask the factory for another object, or it would take the
  // id the cars now hold as their link.
  DrawDistance = 100000;
  FadeBand = 40000;
  DetailDistance = 100000;
  CubTankTactics::SetName(this, "SV");
  HudCategory = 2;
  Look.AddQuads(this);
}

CubSiberiaTrainBase_CL* CubSiberiaTrain01_CL::CarAt(std::int32_t index) const {
  if (index < 0 || index >= kCars || CarIds[index] == 0 || !System) return nullptr;
  return dynamic_cast<CubSiberiaTrainBase_CL*>(System->ObjectManager.FindById(CarIds[index]));
}

void CubSiberiaTrain01_CL::Update() {
  // A scenario list, when present, takes over the movement.
  if (!ScenarioList) {
    Pose.x -= CubSiberiaTrainBase_CL::kSpeed;
    Pose.y = CubSiberiaTrain::GroundY(this);
  }
  if (!IsRemoved()) CubSiberiaTrain::RunningSound(this, 1, 40000);
  // Without a ground there is no map edge to escape by.
  if (CubGround_CL* ground = System->ObjectManager.GetGround()) {
    const std::int32_t w = static_cast<std::int32_t>(ground->MapWidth);
    // The edge lies at -w * 1536. For w = 100 that is -153600, and the test passes below -122880,
    // which is 30720 or ten tiles short.
    if (Pose.x < (20 - w) * 3072 / 2) System->Director.EventFlagB = 1;
  }
  CubObj3d_CL::Update();
  --Age;  // both updates count the frame; it is one
  CubObjBase_CL::Update();
}

void CubSiberiaTrain01_CL::DetachCars(CubObjBase_CL* car) {
  bool behind = false;
  for (std::int32_t i = 0; i < kCars; ++i) {
    // Once set, it stays set: a match at entry 3 empties entries 3 to 19. Ids are cleared even for
    // cars that can no longer be found.
    if (!behind && car && CarIds[i] == car->ObjectId && CarIds[i] != 0) behind = true;
    if (!behind || CarIds[i] == 0) continue;
    if (CubSiberiaTrainBase_CL* c = CarAt(i)) c->LinkId = 0;
    CarIds[i] = 0;
  }
}

void CubSiberiaTrain01_CL::OnDestroyed(CubObjBase_CL* attacker) {
  CubSiberiaTrain::Blast(this, true);
  // Every car loses its link; the list keeps its entries.
  for (std::int32_t i = 0; i < kCars; ++i)
    if (CubSiberiaTrainBase_CL* car = CarAt(i)) car->LinkId = 0;
  CubSiberiaTrain::ReportKill(this, attacker);
}
