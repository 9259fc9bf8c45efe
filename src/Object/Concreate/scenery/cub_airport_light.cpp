/*
 * Prepares the light mast's model and distances after the base setup, and answers with a fixed
 * box.
 */
#include "Object/Concreate/scenery/cub_airport_light.h"

#include "Object/Concreate/scenery/cub_airport_models.h"

CubAirportLight_CL::CubAirportLight_CL() : Look(CubAirportModels::kAirportLight) {}

void CubAirportLight_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 100000;
  FadeBand = 20000;
  DetailDistance = 100000;
  Look.AddQuads(this);
}

CubBoundingBox CubAirportLight_CL::GetBoundingBox() {
  // Centred on the mast: -420 plus 840 reaches 420, the same on both axes.
  return CubBoundingBox::Upright(-420, -420, 840, 840, 0, 2982);
}
