/*
 * Runs a parked radar vehicle on the shared tank hull. Update turns the antenna joint and then
 * lets the base update run; UpdateStand requests the engine and radar loops on each call.
 * StartDying and FinishDying both send these loops mode 2, so a loop added to UpdateStand needs
 * the same in both.
 */
#include "Object/Concreate/vehicles/cub_radar_truck.h"

#include <algorithm>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/Concreate/tanks/cub_tank_tactics.h"
#include "Object/Concreate/vehicles/cub_vehicle_models.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

namespace R = CubTankRoutines;

namespace {
constexpr std::int32_t kEngineLoop = 47;
constexpr std::int32_t kRadarLoop = 67;
}  // namespace

CubRadarTruck_CL::CubRadarTruck_CL() : CubTankHull_CL(CubVehicleModels::kRadarTruck, false) {}

CubBoundingBox CubRadarTruck_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-324, -450, 648, 900, 244, 468);
}

void CubRadarTruck_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                              const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  AddModelQuads();
  R::InitVehicleView(this, 50);
  // Neither the walk nor the fire ability is set, which leaves it parked and unarmed.
  SetStateFlags(0);
  // The cone is all round: it sees everything within 90000.
  SetSensorRanges(90000, 36000, 0);
  SetAimJoints(0, 0);
  SetSlopeLimits(0.15, 0.15);
  CubTankTactics::SetName(this, "RADAR");
  HudCategory = 0;
}

// Joint 1 gains 1000 a call, or ten degrees, so a full turn takes 36 calls. Without a joint
// manager the turn is skipped and the base update still runs.
void CubRadarTruck_CL::Update() {
  // The antenna turns in every state, dying included.
  if (CubJointManager_CL* joints = GetJointManager()) joints->AddJointAngles(1, CubAngles{0, 1000, 0});
  CubGameObject_CL::Update();
}

void CubRadarTruck_CL::UpdateStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  SoundHere(kEngineLoop, 1, CubPose{}, 36000, 16000, 255);
  SoundHere(kRadarLoop, 1, CubPose{}, 36000, 30000, 255);
}

void CubRadarTruck_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  // Only the fall speed changes here: it grows by 40 a call and reaches its limit of 800 after 20
  // calls from rest. Positive is downwards.
  VerticalSpeed = std::min(VerticalSpeed + 40, 800);
}

void CubRadarTruck_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                  std::int32_t owner_type) {
  R::DyingFlash(this, R::kLightDyingFlash);
  SoundHere(kEngineLoop, 2, CubPose{}, 36000, 0, 255);
  SoundHere(kRadarLoop, 2, CubPose{}, 36000, 30000, 255);
  *dying_countdown = 7;
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::Vehicle);
}

void CubRadarTruck_CL::DyingStep(std::int32_t* /*dying_countdown*/) { R::VehicleDyingStep(this); }

void CubRadarTruck_CL::FinishDying() {
  R::FinalBlastEffects(this, JointAngles, 1, 5, 5);
  SoundHere(R::kFinalBlastSound, 0, CubPose{}, 36000, 180000, 400);
  SoundHere(kEngineLoop, 2, CubPose{}, 36000, 0, 255);
  SoundHere(kRadarLoop, 2, CubPose{}, 36000, 30000, 255);
}
