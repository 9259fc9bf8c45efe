/*
 * Runs Settle after the base initialisation, so it can use the stored pose and system.
 */
#include "Object/Concreate/scenery/cub_scenery_model.h"

void CubSceneryModel_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  Settle();
  Look.AddQuads(this);
}
