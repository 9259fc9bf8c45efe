/*
 * Builds a row of containers through the shared scenery base, then paints its panels by random
 * draws; the bounding box follows Scale and heading.
 */
#include "Object/Concreate/scenery/cub_container_group.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/scenery/cub_scenery_models.h"

CubContainerGroup_CL::CubContainerGroup_CL() : CubSceneryModel_CL(CubSceneryModels::kContainerGroup) {}

void CubContainerGroup_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                  const int* texture_table) {
  // The base set-up runs before the loop, which reads System and writes into Quads().
  CubSceneryModel_CL::Init3d(system, pose, angles, texture_table);
  // Ten draws in panel order, the row's only ones.
  for (std::int32_t k = 0; k < kPanels; ++k)
    Quads()[static_cast<std::size_t>(k)].textureIndex = kPanelTextures[System->CommonCalc.Random(4)];
}

CubBoundingBox CubContainerGroup_CL::GetBoundingBox() {
  const double s = Scale;
  const auto v = [s](double u) { return static_cast<std::int32_t>(u * s); };
  // Odd bands swap the sides: at Scale 2 the box is 600 by 2400 instead of 2400 by 600.
  if (CubScenery::HeadingBand(Angles.heading) % 2 == 1)
    return CubBoundingBox::Upright(v(-150), v(-600), v(300), v(1200), 0, v(110));
  return CubBoundingBox::Upright(v(-600), v(-150), v(1200), v(300), 0, v(110));
}
