/*
 * Sets the M1A1's ranges, aim limits, speeds and gun point, and passes the remaining behaviour to
 * the shared tank routines. Init3d prepares the base object before it sets anything of its own and
 * finishes by building the points and faces. Forward speed is shared state: UpdateWalk adds to it
 * and PhysicsStep takes some away.
 */
#include "Object/Concreate/tanks/cub_m1a1_body.h"

#include <algorithm>
#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/tanks/cub_tank_gunnery.h"
#include "Object/Concreate/tanks/cub_tank_models.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/Concreate/tanks/cub_tank_tactics.h"
#include "kit/kit.h"

namespace R = CubTankRoutines;

CubM1a1Body_CL::CubM1a1Body_CL() : CubTankHull_CL(CubTankModels::kM1a1Hull, true) {}

void CubM1a1Body_CL::BuildModel(std::uint8_t far_flag) { R::TankHullBuildModel(this, far_flag); }

void CubM1a1Body_CL::Update() { R::TankHullUpdate(this); }

CubBoundingBox CubM1a1Body_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-816, -1440, 1632, 2976, 148, 672);
}

void CubM1a1Body_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                            const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  R::InitVehicleView(this, 150);
  EngagementRange = 65000;
  SetStateFlags(0x22);
  // Skill widens the last range: level 5 gives 500 * 25 = 12500.
  SetSensorRanges(50000, 2000, 500u * (SkillLevel + 20u));
  SetAimJoints(11, 1);
  SetSlopeLimits(0.35, 0.35);
  ++System->Director.EnemyAliveCount;
  CubTankTactics::SetName(this, "AFV");
  HudCategory = 1;
  BobPitchPhase = 0;
  BobRollPhase = 0;
  AddModelQuads();
}

void CubM1a1Body_CL::UpdateStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubTankTactics::EngineIdle(this, Velocity());
}

void CubM1a1Body_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // Adds 11 and then caps, so 115 becomes 120. The same 120 is returned by GetSpeedCap in the
  // header and has to be kept equal by hand.
  ForwardSpeed = std::min(ForwardSpeed + 11, 120);
  CubTankTactics::DriveOn(this, sit, countdown, true);
}

void CubM1a1Body_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                std::int32_t owner_type) {
  R::TankStartDying(this, dying_countdown, owner_id, owner_type);
}

// Calls FinalBlast directly, where the Leopard goes through TankFinishDying, and so has to pass
// the address of the enemy count that Init3d raised.
void CubM1a1Body_CL::FinishDying() {
  // The M1A1 throws more debris than the others.
  R::FinalBlast(this, 20, 20, &System->Director.EnemyAliveCount);
}

void CubM1a1Body_CL::DyingStep(std::int32_t* /*dying_countdown*/) { R::TankDyingStep(this); }

void CubM1a1Body_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                  std::int32_t* turn_limit) {
  R::ChooseTacticByRange(this, sit, mode, turn_limit);
}

void CubM1a1Body_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                  std::int32_t* yaw_step, std::int32_t* up_limit,
                                  std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 20;
  *yaw_step = 300;
  *up_limit = 1500;
  *down_limit = 500;
  *yaw_limit = 15000;
}

bool CubM1a1Body_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  // Point 24 is the muzzle that CubM1a1Gun_CL keeps current; another number here could be stale at
  // a distance.
  return CubTankTactics::FireMainGun(this, sit, fire_delay, 24, true);
}

void CubM1a1Body_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  // Takes off 4 without passing below zero, so 3 becomes 0. Together with UpdateWalk's 11 the tank
  // gains 7 a frame until it nears its cap.
  if (ForwardSpeed > 0) ForwardSpeed = std::max(ForwardSpeed - 4, 0);
  VerticalSpeed = std::min(VerticalSpeed + 40, 800);
}
