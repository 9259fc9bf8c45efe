/*
 * Gives the building a bounding box for each quarter turn, since it reaches 2964 to one side of
 * its origin and 1992 to the other.
 */
#include "Object/Concreate/scenery/cub_house03.h"

#include "Object/Concreate/scenery/cub_scenery_models.h"

namespace {
constexpr std::int32_t kHeight = 8436;
}  // namespace

CubHouse03_CL::CubHouse03_CL() : CubSceneryModel_CL(CubSceneryModels::kHouse03) {}

CubBoundingBox CubHouse03_CL::GetBoundingBox() {
  switch (CubScenery::HeadingBand(Angles.heading)) {
    case 1: return CubBoundingBox::Upright(-2964, -3420, 4956, 6840, 0, kHeight);
    // Half a turn swaps the two reaches: -2964 to 1992 becomes -1992 to 2964.
    case 2: return CubBoundingBox::Upright(-3420, -1992, 6840, 4956, 0, kHeight);
    case 3: return CubBoundingBox::Upright(-1992, -3420, 4956, 6840, 0, kHeight);
    default: return CubBoundingBox::Upright(-3420, -2964, 6840, 4956, 0, kHeight);
  }
}
