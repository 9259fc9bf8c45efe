/*
 * Supplies the Leopard's figures and leaves most of the work to routines shared with the other
 * tanks. Init3d sets up the base object first, then ranges, joints and counters, and adds the
 * faces last. The standing and driving steps pass to the tactics code, while PhysicsStep works on
 * the same forward speed that UpdateWalk raises.
 */
#include "Object/Concreate/tanks/cub_leopard2a5_body.h"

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

CubLeopard2a5Body_CL::CubLeopard2a5Body_CL() : CubTankHull_CL(CubTankModels::kLeopardHull, true) {}

void CubLeopard2a5Body_CL::BuildModel(std::uint8_t far_flag) {
  R::TankHullBuildModel(this, far_flag);
}

void CubLeopard2a5Body_CL::Update() { R::TankHullUpdate(this); }

CubBoundingBox CubLeopard2a5Body_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-816, -1440, 1632, 2976, 148, 667);
}

void CubLeopard2a5Body_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                            const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  R::InitVehicleView(this, 150);
  EngagementRange = 60000;
  SetStateFlags(0x22);
  // The last range grows with skill: level 5 gives 1500 * 15 = 22500.
  SetSensorRanges(35000, 2000, 1500u * (SkillLevel + 10u));
  SetAimJoints(11, 1);
  SetSlopeLimits(0.35, 0.35);
  // Goes up on every call, so initialising one tank twice would count it twice.
  ++System->Director.EnemyAliveCount;
  CubTankTactics::SetName(this, "AFV");
  BobPitchPhase = 0;
  BobRollPhase = 0;
  HudCategory = 1;
  AddModelQuads();
}

void CubLeopard2a5Body_CL::UpdateStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubTankTactics::EngineIdle(this, Velocity());
}

void CubLeopard2a5Body_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  ForwardSpeed = std::min(ForwardSpeed + 10, 100);
  CubTankTactics::DriveOn(this, sit, countdown, true);
}

void CubLeopard2a5Body_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                std::int32_t owner_type) {
  R::TankStartDying(this, dying_countdown, owner_id, owner_type);
}

void CubLeopard2a5Body_CL::FinishDying() { R::TankFinishDying(this); }

void CubLeopard2a5Body_CL::DyingStep(std::int32_t* /*dying_countdown*/) { R::TankDyingStep(this); }

void CubLeopard2a5Body_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                  std::int32_t* turn_limit) {
  R::ChooseTacticByRange(this, sit, mode, turn_limit);
}

void CubLeopard2a5Body_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                  std::int32_t* yaw_step, std::int32_t* up_limit,
                                  std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 20;
  *yaw_step = 300;
  *up_limit = 1500;
  *down_limit = 500;
  *yaw_limit = 14000;
}

bool CubLeopard2a5Body_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  // Point 4 must match the one CubLeopard2a5Gun_CL gives its base, because that point is kept
  // current at any distance.
  return CubTankTactics::FireMainGun(this, sit, fire_delay, 4, false);
}

void CubLeopard2a5Body_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  // Drag stops at zero, so 5 becomes 0 and not -3, and a negative speed is left alone. On a frame
  // that also runs UpdateWalk, its 10 less these 8 leaves a gain of 2 until the cap.
  if (ForwardSpeed > 0) ForwardSpeed = std::max(ForwardSpeed - 8, 0);
  VerticalSpeed = std::min(VerticalSpeed + 40, 800);
}
