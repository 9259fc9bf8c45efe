/*
 * Sets the body up like its base part, then starts the burner glow from level 0.
 */
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_body.h"

void CubKervZuzi12Body_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                  const int* texture_table) {
  CubKervZuzi12Part_CL::Init3d(system, pose, angles, texture_table);
  BurnerCountdown = 0;
  BurnerLevel = 0;
}
