#include "Object/cub_obj_base.h"

#include "Control/cub_common_calc.h"
#include "Object/cub_geometry.h"

void CubObjBase_CL::RotateVector(CubPose* vector, CubAngles* angles) {
  angles->pitch = CubCommonCalc_CL::NormalizeAngle(angles->pitch);
  angles->heading = CubCommonCalc_CL::NormalizeAngle(angles->heading);
  angles->roll = CubCommonCalc_CL::NormalizeAngle(angles->roll);
  // Heading, pitch, roll by the negated angles: the reverse of the model-to-world turn.
  TurnHeadingPitchRoll(*vector, vector, -CubToRadians(angles->pitch),
                       -CubToRadians(angles->heading), -CubToRadians(angles->roll));
}

std::int32_t CubObjBase_CL::Distance3D(const CubPose& a, const CubPose& b) {
  return Hypot2D(Hypot2D(a.x - b.x, a.y - b.y), a.z - b.z);
}

void CubObjBase_CL::DirectionTo(const CubPose& from, const CubPose& to, CubAngles* out) {
  CubCommonCalc_CL::DirectionTo(from, to, out);
}
