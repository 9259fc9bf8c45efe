#include "Object/Concreate/scenery/cub_airport_building.h"

#include "Object/Concreate/scenery/cub_airport_models.h"

CubAirportBuilding_CL::CubAirportBuilding_CL() : Look(CubAirportModels::kAirportBuilding) {}

void CubAirportBuilding_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                   const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 250000;
  FadeBand = 40000;
  DetailDistance = 250000;
  Look.AddQuads(this);
}

CubBoundingBox CubAirportBuilding_CL::GetBoundingBox() {
  // The box goes by the whole part of the scale and never turns with the heading.
  const std::int32_t s = static_cast<std::int32_t>(Scale);
  return CubBoundingBox::Upright(-264 * s, -200 * s, 528 * s, 400 * s, 0, 200 * s);
}
