/*
 * Runs the standing, driving and firing steps for a tank hull, working on state the hull itself
 * keeps: its bob phases, speed and skill. Standing clears the phases that driving advances, and
 * the hull's update turns them into rocking. A shot first passes its refusals, which leave the
 * reload delay untouched, and only then creates effects and the round.
 */
#include "Object/Concreate/tanks/cub_tank_tactics.h"

#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/tanks/cub_tank_gunnery.h"
#include "Object/Concreate/tanks/cub_tank_hull.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "kit/kit.h"

namespace R = CubTankRoutines;

namespace CubTankTactics {

void SetName(CubObjBase_CL* object, const char* name) {
  // Clearing first and copying one byte less than the array keeps the name terminated; a longer
  // name is cut.
  std::memset(object->Name, 0, sizeof object->Name);
  std::strncpy(object->Name, name, sizeof object->Name - 1);
}

void EngineIdle(CubTankHull_CL* hull, const CubPose& velocity) {
  // Only the start of the idle loop depends on removal; the stop request for the driving loop is
  // sent regardless.
  if (!hull->IsRemoved()) hull->SoundHere(R::kIdleLoop, 1, velocity, 36000, 16000, 255);
  hull->SoundHere(R::kDriveLoop, 2, velocity, 36000, 0, 255);
  hull->BobPitchPhase = 0;
  hull->BobRollPhase = 0;
}

void DriveOn(CubTankHull_CL* hull, CubAiSituation* sit, std::int32_t* countdown,
             bool dust_near_only) {
  // Rewritten on every driving frame while engaging, so the countdown cannot stay above 10.
  if (sit->target && sit->tactic != 0) *countdown = 10;
  const bool near = !dust_near_only || hull->Pose.distance < hull->DrawDistance;
  if (near && hull->Age % 5 == 0)
    hull->System->ObjectFactory.CreateObject(R::kDust, hull->Pose, hull->Angles, 0);
  // Each frame adds 30 and 60; a draw of 0, 1 or 2 adds 60 and 20 more, making 90 and 80, so the
  // rocking is uneven.
  hull->BobPitchPhase += 30;
  hull->BobRollPhase += 60;
  if (GetRand(10) <= 2) {
    hull->BobPitchPhase += 60;
    hull->BobRollPhase += 20;
  }
  if (!hull->IsRemoved()) {
    const CubPose v = hull->Velocity();
    hull->SoundHere(R::kIdleLoop, 1, v, 36000, 20000, 255);
    hull->SoundHere(R::kDriveLoop, 1, v, 36000, 40000, 255);
  }
}

bool FireMainGun(CubTankHull_CL* hull, CubAiSituation* sit, std::int32_t* fire_delay,
                 std::int32_t point, bool blast_speed) {
  const std::uint32_t d = sit->targetDistance;
  if (d > 45000 && hull->SkillLevel < 5) return false;
  if (d > hull->EngagementRange) return false;
  // 255 is the answer for a clear line. Without a target the sight test is skipped and the shot
  // goes ahead.
  if (sit->target &&
      hull->System->ObjectManager.CheckLineOfSight(hull->Pose, sit->target->Pose) != 255)
    return false;

  const CubPose muzzle = CubTankGunnery::GunPoint(hull, point);
  CubAngles angles = CubTankGunnery::TurretAngles(hull, 100);
  // The correction changes the angles in place before the shell start is worked out, so round,
  // flash, smoke and sound all share the corrected direction.
  hull->AimCorrection(hull->SkillLevel, R::kGunRound, &angles, d);
  const CubPose start = CubTankGunnery::ShellStart(muzzle, angles);

  CubObjectFactory_CL& factory = hull->System->ObjectFactory;
  factory.CreateObject(R::kMuzzleFlash, muzzle, angles, 0);
  factory.CreateObject(R::kGunSmoke, muzzle, angles, 0);
  CubTankGunnery::GunRound(hull, start, angles);
  CubObjBase_CL* blast = factory.CreateObject(R::kMuzzleBlast, start, angles, 0);
  if (blast_speed)
    if (auto* effect = dynamic_cast<CubCommonEffect_CL*>(blast)) effect->Speed = hull->ForwardSpeed;
  hull->Sound(R::kGunSound, 0, muzzle, angles, hull->Velocity(), 16000, 180000, 255);
  *fire_delay = static_cast<std::int32_t>((11 - hull->SkillLevel) * 15 / 10.0 * 15 + 45);
  // True tells the caller the delay was set. Skill 5 gives 180 frames; skill 4 gives 202.5, which
  // the cast cuts to 202.
  return true;
}

}  // namespace CubTankTactics
