/*
 * Sets up a bank piece that is placed on the ground before its faces are added, and whose bounding
 * box grows with Scale.
 */
#include "Object/Concreate/scenery/cub_earthwork01.h"

#include "Object/Concreate/scenery/cub_scenery_prop_models.h"

CubEarthwork01_CL::CubEarthwork01_CL() : Look(CubSceneryPropModels::kEarthwork01) {}

void CubEarthwork01_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  CubScenery::PlaceOnGround(this);
  Look.AddQuads(this);
}

CubBoundingBox CubEarthwork01_CL::GetBoundingBox() {
  // The box stays centred and ignores heading: at Scale 1.5 it is 1500 square and 240 high.
  const double s = Scale;
  return CubBoundingBox::Upright(static_cast<std::int32_t>(-500 * s), static_cast<std::int32_t>(-500 * s),
                                 static_cast<std::int32_t>(1000 * s), static_cast<std::int32_t>(1000 * s),
                                 0, static_cast<std::int32_t>(160 * s));
}
