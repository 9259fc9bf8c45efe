/*
 * Prepares the panel with a short draw distance of 50000, stands it on the terrain once its pose
 * is stored, and then appends its faces.
 */
#include "Object/Concreate/scenery/cub_wire_mesh.h"

#include "Object/Concreate/scenery/cub_scenery_prop_models.h"

CubWireMesh_CL::CubWireMesh_CL() : Look(CubSceneryPropModels::kWireMesh) {}

void CubWireMesh_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                            const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  DrawDistance = 50000;
  FadeBand = 10000;
  DetailDistance = 50000;
  CubScenery::PlaceOnGround(this);
  Look.AddQuads(this);
}
