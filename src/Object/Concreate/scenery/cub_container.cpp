/*
 * Sets up a box-shaped prop and sizes its bounding box by Scale, with one shape for large scales
 * and another for the rest.
 */
#include "Object/Concreate/scenery/cub_container.h"

#include "Object/Concreate/scenery/cub_scenery_models.h"

CubContainer_CL::CubContainer_CL() : Look(CubSceneryModels::kContainer) {}

void CubContainer_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  Look.AddQuads(this);
}

CubBoundingBox CubContainer_CL::GetBoundingBox() {
  // A Scale of 20 gives a box 4160 by 2240 and 2080 high; a Scale of 2 gives a square of 1000, 220
  // high. Exactly 10 still takes the square, and the casts drop fractions toward zero.
  const double s = Scale;
  // Large ids follow the box's own shape; the small ones stand in a square.
  if (s > 10.0)
    return CubBoundingBox::Upright(static_cast<std::int32_t>(-104 * s), static_cast<std::int32_t>(-56 * s),
                                   static_cast<std::int32_t>(208 * s), static_cast<std::int32_t>(112 * s), 0,
                                   static_cast<std::int32_t>(104 * s));
  return CubBoundingBox::Upright(static_cast<std::int32_t>(-250 * s), static_cast<std::int32_t>(-250 * s),
                                 static_cast<std::int32_t>(500 * s), static_cast<std::int32_t>(500 * s), 0,
                                 static_cast<std::int32_t>(110 * s));
}
