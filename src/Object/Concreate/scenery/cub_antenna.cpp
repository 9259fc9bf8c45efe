/*
 * Sets up the mast in order: base set-up, zero hit points, a draw distance of 450000 with a fade
 * band of 20000, placing on the ground, then the faces.
 */
#include "Object/Concreate/scenery/cub_antenna.h"

#include "Object/Concreate/scenery/cub_scenery_prop_models.h"

CubAntenna_CL::CubAntenna_CL() : Look(CubSceneryPropModels::kAntenna) {}

void CubAntenna_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                           const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 450000;
  FadeBand = 20000;
  DetailDistance = 450000;
  CubScenery::PlaceOnGround(this);
  Look.AddQuads(this);
}
