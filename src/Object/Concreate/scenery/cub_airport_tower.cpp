/*
 * Sets up a tower that takes its shape from a fixed model: the base set-up runs first, then zero
 * hit points, view distances and faces. Its box ignores heading and Scale.
 */
#include "Object/Concreate/scenery/cub_airport_tower.h"

#include "Object/Concreate/scenery/cub_airport_models.h"

CubAirportTower_CL::CubAirportTower_CL() : Look(CubAirportModels::kAirportTower) {}

void CubAirportTower_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 250000;
  FadeBand = 40000;
  DetailDistance = 250000;
  Look.AddQuads(this);
}

CubBoundingBox CubAirportTower_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-800, -800, 1600, 1600, 0, 3560);
}
