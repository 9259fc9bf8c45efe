/*
 * Places the pylon on the terrain after the base initialisation has stored its pose, then appends
 * its faces; detail and draw distance are equal, with a fade band of 40000.
 */
#include "Object/Concreate/scenery/cub_power_line_tower.h"

#include "Object/Concreate/scenery/cub_scenery_prop_models.h"

CubPowerLineTower_CL::CubPowerLineTower_CL() : Look(CubSceneryPropModels::kPowerLineTower) {}

void CubPowerLineTower_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                  const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  DrawDistance = 250000;
  FadeBand = 40000;
  DetailDistance = 250000;
  CubScenery::PlaceOnGround(this);
  Look.AddQuads(this);
}
