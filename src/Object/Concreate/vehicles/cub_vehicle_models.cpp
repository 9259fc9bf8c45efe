#include "Object/Concreate/vehicles/cub_vehicle_models.h"

#include "Object/Concreate/tanks/cub_tank_models.h"

namespace CubVehicleModels {

namespace {

// The 2K22 rides on the Type-98's hull: the same box, its own faces and paint.
constexpr CubPartFace kType2k22HullFaces[] = {
    {{10, 8, 6, 4}, 0x71, 2},    // left side
    {{11, 9, 7, 5}, 0x71, 3},    // right side
    {{14, 15, 13, 12}, 0x72, 4}, // glacis
    {{0, 1, 15, 14}, 0x72, 5},   // upper glacis
    {{2, 3, 1, 0}, 0x73, 1},     // deck
    {{3, 2, 16, 17}, 0x72, 9},   // rear plate
    {{17, 16, 18, 19}, 0x68, 10},  // rear track guard
    {{12, 13, 21, 20}, 0x68, 11},  // nose track guard
    {{1, 3, 11, 15}, 0x71, 102},   // right skirt
    {{2, 0, 14, 10}, 0x71, 103},   // left skirt
};

}  // namespace

const CubPartModel kType2k22Hull{CubTankModels::kType98Hull.points.first(23), kType2k22HullFaces};

}  // namespace CubVehicleModels
