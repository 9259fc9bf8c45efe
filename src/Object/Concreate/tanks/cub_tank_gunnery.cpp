/*
 * Works out where a shot leaves the tank and creates the round. Callers take the gun point and
 * turret angles first, feed both to ShellStart, and use its result as the round's start.
 */
#include "Object/Concreate/tanks/cub_tank_gunnery.h"

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/tanks/cub_tank_hull.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/Concreate/weapons/cub_bullet01.h"

namespace CubTankGunnery {

CubPose GunPoint(CubTankHull_CL* hull, std::int32_t point) {
  CubObjBase_CL* gun = hull->PartAt(11);
  return gun ? gun->GetPointWorld(point) : hull->Pose;
}

CubAngles TurretAngles(CubTankHull_CL* hull, std::int32_t lift) {
  CubObjBase_CL* turret = hull->PartAt(1);
  CubAngles a = turret ? turret->GetWorldAngles() : hull->Angles;
  a.pitch += hull->Angles.pitch - lift;
  a.heading += hull->Angles.heading;
  return a;
}

CubPose ShellStart(const CubPose& muzzle, const CubAngles& angles) {
  CubPose ahead;
  // Forward is negative z, so this vector lies straight ahead until the firing angles turn it.
  ahead.z = -600;
  CubAngles turn = angles;
  CubCommonCalc_CL::RotateVector(&ahead, &turn);
  CubPose start;
  start.x = muzzle.x + ahead.x;
  start.y = muzzle.y + ahead.y;
  start.z = muzzle.z + ahead.z;
  return start;
}

CubObjBase_CL* GunRound(CubTankHull_CL* hull, const CubPose& start, const CubAngles& angles) {
  CubObjBase_CL* made =
      hull->System->ObjectFactory.CreateObject(CubTankRoutines::kGunRound, start, angles, 0);
  // A null or differently typed object fails the cast and is returned as it came, without the
  // hull's speeds.
  if (auto* round = dynamic_cast<CubBullet01_CL*>(made)) {
    round->Steps.fallSpeed = hull->VerticalSpeed;
    round->Steps.extraForward = hull->ForwardSpeed;
    round->Steps.extraSide = hull->LateralSpeed;
  }
  return made;
}

}  // namespace CubTankGunnery
