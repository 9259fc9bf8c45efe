/*
 * Sets up the body as a walker part, then starts its burner level from zero.
 */
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_body.h"

void CubJagdPantherBody_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                   const int* texture_table) {
  CubWalkerPart_CL::Init3d(system, pose, angles, texture_table);
  BurnerLevel = CubBurnerLevel{};
}
