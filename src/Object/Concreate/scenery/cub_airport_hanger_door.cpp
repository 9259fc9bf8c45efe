#include "Object/Concreate/scenery/cub_airport_hanger_door.h"

#include "Object/Concreate/scenery/cub_airport_hanger.h"
#include "Object/Concreate/scenery/cub_airport_models.h"

CubAirportHangerDoor_CL::CubAirportHangerDoor_CL() : Look(CubAirportModels::kAirportHangerDoor) {}

void CubAirportHangerDoor_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                     const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  Look.AddQuads(this);
}

CubBoundingBox CubAirportHangerDoor_CL::GetBoundingBox() {
  // The mirrored leaf reaches the other way: its box is the one half a turn on.
  const std::int32_t h = Angles.heading + (MirrorFactor < 0 ? 18000 : 0);
  switch (CubAirportQuarterBand(h)) {
    case 0:
      return CubBoundingBox::Upright(0, -2000, 1680, 4000, 0, 2160);
    case 1:
      return CubBoundingBox::Upright(-2000, 0, 4000, 1680, 0, 2160);
    case 2:
      return CubBoundingBox::Upright(-1680, -2000, 1680, 4000, 0, 2160);
    default:
      // As the leaf has always answered: twice as deep as at 9000.
      return CubBoundingBox::Upright(-2000, -1680, 4000, 3360, 0, 2160);
  }
}
