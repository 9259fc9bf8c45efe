/*
 * Runs a howitzer that aims by distance instead of straight at its target. ReviewTactic replaces
 * the pitch error with the gap to a lob angle, and Fire later builds the shot from the turret's
 * and gun's real angles, so the gun must have been raised before the shell flies true. Driving,
 * dying and drag use shared routines or simple steps, with the engine sounds switched between
 * standing and driving.
 */
#include "Object/Concreate/tanks/cub_pzh2000_body.h"

#include <algorithm>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/tanks/cub_tank_gunnery.h"
#include "Object/Concreate/tanks/cub_tank_models.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/Concreate/tanks/cub_tank_tactics.h"
#include "Object/Concreate/weapons/cub_bullet04.h"
#include "Object/cub_geometry.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace R = CubTankRoutines;

CubPzh2000Body_CL::CubPzh2000Body_CL() : CubTankHull_CL(CubTankModels::kPzhHull, true) {}

void CubPzh2000Body_CL::BuildModel(std::uint8_t far_flag) { R::TankHullBuildModel(this, far_flag); }

CubBoundingBox CubPzh2000Body_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-731, -1290, 1462, 2666, 137, 645);
}

void CubPzh2000Body_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  R::InitVehicleView(this, 150);
  EngagementRange = 200000;
  // Aim and fire only: the hull is never steered.
  SetStateFlags(0x20);
  SetSensorRanges(70000, 200, 40000);
  SetAimJoints(11, 1);
  SetSlopeLimits(0.3, 0.3);
  ++System->Director.EnemyAliveCount;
  CubTankTactics::SetName(this, "AFV");
  AddModelQuads();
}

void CubPzh2000Body_CL::UpdateStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  if (!IsRemoved()) SoundHere(R::kIdleLoop, 1, CubPose{}, 36000, 16000, 255);
  // Mode 2 ends the drive loop that UpdateWalk requests with mode 1; it is sent even for a removed
  // vehicle, so the loop cannot outlast the drive.
  SoundHere(R::kDriveLoop, 2, CubPose{}, 36000, 0, 255);
}

void CubPzh2000Body_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  ForwardSpeed = std::min(ForwardSpeed + 30, 50);
  // With a target and a tactic other than 0, the countdown becomes 10 whatever was left of it.
  if (sit->target && sit->tactic != 0) *countdown = 10;
  if (Age % 5 == 0) System->ObjectFactory.CreateObject(R::kDust, Pose, Angles, 0);
  if (!IsRemoved()) {
    SoundHere(R::kIdleLoop, 1, CubPose{}, 36000, 20000, 255);
    SoundHere(R::kDriveLoop, 1, CubPose{}, 36000, 40000, 255);
  }
}

void CubPzh2000Body_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                   std::int32_t owner_type) {
  R::TankStartDying(this, dying_countdown, owner_id, owner_type);
}

void CubPzh2000Body_CL::FinishDying() { R::TankFinishDying(this); }

void CubPzh2000Body_CL::DyingStep(std::int32_t* /*dying_countdown*/) { R::VehicleDyingStep(this); }

void CubPzh2000Body_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                     std::int32_t* turn_limit) {
  CubWalker::ChooseTacticCloseIn(*sit, mode, turn_limit);
}

void CubPzh2000Body_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                     std::int32_t* yaw_step, std::int32_t* up_limit,
                                     std::int32_t* down_limit, std::int32_t* yaw_limit) {
  R::ArtilleryAimLimits(pitch_step, yaw_step, up_limit, down_limit, yaw_limit);
}

void CubPzh2000Body_CL::PhysicsStep(CubAiSituation* /*sit*/) { R::ArtilleryPhysicsStep(this); }

std::int32_t CubPzh2000Body_CL::LobAngle(std::uint32_t distance) {
  // The distance is divided while unsigned and cast before it is negated, so 50000 gives -500 and
  // not a huge positive number. The second argument stays at 1000, so only the first changes with
  // range.
  return CubCommonCalc_CL::GetVectorAngle(-static_cast<std::int32_t>(distance / 100), 1000);
}

void CubPzh2000Body_CL::ReviewTactic(CubAiSituation* sit) {
  // Outside the engage tactic, or without a target, the pitch error already in the situation
  // stands.
  if (sit->tactic != kTacticEngage || !sit->target) return;
  sit->pitchError = AngleDiff(sit->aimPitch, LobAngle(sit->targetDistance));
}

bool CubPzh2000Body_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  const std::uint32_t d = sit->targetDistance;
  // Both limits are allowed: 10000 and 200000 can fire, 9999 cannot. A refusal leaves fire_delay
  // untouched.
  if (d > EngagementRange || d < kMinimumRange) return false;

  const CubPose muzzle = CubTankGunnery::GunPoint(this, 0);
  CubAngles angles = CubTankGunnery::TurretAngles(this, 0);
  angles.pitch -= Angles.pitch;  // the hull's own pitch does not enter
  // The gun's pitch goes on top of the turret's; if the gun is gone, the turret's pitch alone
  // decides.
  if (CubObjBase_CL* gun = PartAt(11)) angles.pitch += gun->GetWorldAngles().pitch;
  // Scatter in pitch only: a draw of 80 adds 30, a draw of 20 takes off 30.
  angles.pitch += GetRand(100) - 50;
  const CubPose start = CubTankGunnery::ShellStart(muzzle, angles);

  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(R::kMuzzleFlash, muzzle, angles, 0);
  factory.CreateObject(R::kGunSmoke, muzzle, angles, 0);
  // If no shell of this type comes back, the cast gives null and only the fall speed is skipped;
  // the effects, sound and delay still follow.
  if (auto* shell = dynamic_cast<CubBullet04_CL*>(
          factory.CreateObject(R::kHowitzerShell, start, angles, 0)))
    shell->FallSpeed = -2000;
  factory.CreateObject(R::kMuzzleBlast, start, angles, 0);
  // The delay set next shrinks with skill: level 5 gives 6 * 20 / 10 * 15 + 45 = 225, level 10
  // gives 75.
  Sound(R::kGunSound, 0, muzzle, angles, Velocity(), 16000, 180000, 255);
  *fire_delay = static_cast<std::int32_t>((11 - SkillLevel) * 20 / 10.0 * 15 + 45);
  return true;
}
