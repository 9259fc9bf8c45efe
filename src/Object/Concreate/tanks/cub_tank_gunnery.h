// The main-gun shot the tanks share: muzzle flash and smoke at a gun point,
// the round 600 ahead along the firing angles, the report at the muzzle.
#pragma once

#include <cstdint>

#include "Object/cub_types.h"

class CubTankHull_CL;
class CubObjBase_CL;

namespace CubTankGunnery {

// The world pose of a point of the gun (joint path 11); the hull's when the gun is gone.
CubPose GunPoint(CubTankHull_CL* hull, std::int32_t point);
// The turret's (joint path 1) world angles with the hull's pitch added to
// the pitch, less `lift`, and the hull's heading added to the heading.
CubAngles TurretAngles(CubTankHull_CL* hull, std::int32_t lift);
// 600 ahead of the muzzle along the angles.
CubPose ShellStart(const CubPose& muzzle, const CubAngles& angles);
// A 40000 round at `start` carrying the hull's speeds; no owner.
CubObjBase_CL* GunRound(CubTankHull_CL* hull, const CubPose& start, const CubAngles& angles);

}  // namespace CubTankGunnery
