#include "Object/Concreate/scenery/cub_earthwork02.h"

#include "Object/Concreate/scenery/cub_scenery_prop_models.h"

CubEarthwork02_CL::CubEarthwork02_CL() : Look(CubSceneryPropModels::kEarthwork02) {}

void CubEarthwork02_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  // Not put on the ground: the middle's joint tree holds it.
  Look.AddQuads(this);
}
