/*
 * Sets up a static mast: the base initialises first, then the distances are set and the model's
 * quads are added.
 */
#include "Object/Concreate/scenery/cub_airport_antenna.h"

#include "Object/Concreate/scenery/cub_airport_models.h"

CubAirportAntenna_CL::CubAirportAntenna_CL() : Look(CubAirportModels::kAirportAntenna) {}

void CubAirportAntenna_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                  const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 250000;
  FadeBand = 40000;
  DetailDistance = 250000;
  Look.AddQuads(this);
}

// Square and centred, from -350 to 350 both ways, so quarter turns leave the box unchanged.
CubBoundingBox CubAirportAntenna_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-350, -350, 700, 700, 0, 3940);
}
