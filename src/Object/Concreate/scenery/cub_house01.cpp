#include "Object/Concreate/scenery/cub_house01.h"

#include "Object/Concreate/scenery/cub_scenery_models.h"

namespace {
constexpr std::int32_t kHeight = 2052;
}  // namespace

CubHouse01_CL::CubHouse01_CL() : CubSceneryModel_CL(CubSceneryModels::kHouse01) {}

CubBoundingBox CubHouse01_CL::GetBoundingBox() {
  // Turned in steps of 90 degrees; a heading on a band's edge keeps the band below.
  if (CubScenery::HeadingBand(Angles.heading) % 2 == 1)
    return CubBoundingBox::Upright(-1140, -1596, 2280, 3192, 0, kHeight);
  return CubBoundingBox::Upright(-1596, -1140, 3192, 2280, 0, kHeight);
}
