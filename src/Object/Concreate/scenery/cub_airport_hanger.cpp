/*
 * Sets up the hangar and picks its bounding box from the heading, which is first reduced to one of
 * four quarter-turn bands.
 */
#include "Object/Concreate/scenery/cub_airport_hanger.h"

#include "Object/Concreate/scenery/cub_airport_models.h"

std::int32_t CubAirportQuarterBand(std::int32_t heading) {
  std::int32_t h = heading % 36000;
  // The % operator keeps the sign, so -9000 becomes 27000 here and falls in band 3.
  if (h < 0) h += 36000;
  if (h <= 4500) return 0;
  if (h <= 13500) return 1;
  if (h <= 22500) return 2;
  if (h <= 31500) return 3;
  return 0;
}

CubAirportHanger_CL::CubAirportHanger_CL() : Look(CubAirportModels::kAirportHanger) {}

void CubAirportHanger_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                 const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 250000;
  FadeBand = 40000;
  DetailDistance = 250000;
  Look.AddQuads(this);
}

CubBoundingBox CubAirportHanger_CL::GetBoundingBox() {
  // Headings between the four quarters take the nearest one's box.
  if (CubAirportQuarterBand(Angles.heading) % 2 == 0)
    return CubBoundingBox::Upright(-3120, -4080, 6240, 8160, 0, 2960);
  // Odd bands swap the x and y extents; the box is centred, so half a turn changes nothing.
  return CubBoundingBox::Upright(-4080, -3120, 8160, 6240, 0, 2960);
}
