/*
 * Runs the base set-up first so that the distances set after it stand, then places the span on the
 * ground and adds its faces.
 */
#include "Object/Concreate/scenery/cub_electric_cable.h"

#include "Object/Concreate/scenery/cub_scenery_prop_models.h"

CubElectricCable_CL::CubElectricCable_CL() : Look(CubSceneryPropModels::kElectricCable) {}

void CubElectricCable_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                 const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  DrawDistance = 250000;
  FadeBand = 40000;
  DetailDistance = 250000;
  CubScenery::PlaceOnGround(this);
  Look.AddQuads(this);
}
