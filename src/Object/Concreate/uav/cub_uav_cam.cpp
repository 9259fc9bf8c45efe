/*
 * Makes an object whose whole model is one point; ModelPoints refers to the member Point, so
 * nothing needs freeing.
 */
#include "Object/Concreate/uav/cub_uav_cam.h"

void CubUavCam_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Point = CubModelPoint{};
  ModelPoints = &Point;
  ModelPointCount = 1;
}

void CubUavCam_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                          const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  BuildModel(0);
}
