// What the flare, the signal shell and the smoke grenade share: the smoke
// puff that leaves in one of ten directions cycling with the age, and the
// turn that brings their nose down between 45 and 135 degrees below level.
#pragma once

#include <cstdint>

#include "Control/cub_common_calc.h"
#include "Control/cub_object_factory.h"
#include "Object/Concreate/effects/effect_helpers.h"

namespace CubPuffTrail {

inline constexpr std::int32_t kFlareSmoke = 32004;

// The position plus (0, 0, 10) turned by the angles, without projection values.
// An offset in the object's own frame: the forward turn, not the camera's.
inline CubPose PointOff(const CubObjBase_CL* object, CubAngles angles) {
  CubPose step = cub_effects::Offset(0, 0, 10);
  CubCommonCalc_CL::RotateVector(&step, &angles);
  return cub_effects::Offset(object->Pose.x + step.x, object->Pose.y + step.y,
                             object->Pose.z + step.z);
}

// An effect at the point, facing away from the object.
inline void EmitToward(CubObjBase_CL* object, std::int32_t type, const CubPose& at) {
  CubAngles away;
  CubObjBase_CL::DirectionTo(object->Pose, at, &away);
  object->System->ObjectFactory.CreateObject(type, at, away, 0);
}

inline void Puff(CubObjBase_CL* object) {
  const std::int32_t a = static_cast<std::int32_t>(object->Age);
  EmitToward(object, kFlareSmoke, PointOff(object, CubAngles{(a % 20) * 2400, (a % 10) * 3600, 0}));
}

inline void PitchDown(CubObjBase_CL* object) {
  const std::int32_t pitch = object->Angles.pitch;
  if (pitch > 31500 || pitch < 22500) object->AddAngles(CubAngles{-100, 0, 0});
}

// True when the object has reached the ground under it.
inline bool OnGround(CubObjBase_CL* object) {
  std::int32_t h = 0;
  return cub_effects::GroundHeight(object->System, object->Pose, &h) && object->Pose.y >= h;
}

}  // namespace CubPuffTrail
