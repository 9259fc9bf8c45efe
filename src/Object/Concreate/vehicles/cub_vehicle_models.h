// The models of the ground vehicles beside the tanks, as data: the points and
// faces that the classes copy into their own records, shared with the model test.
#pragma once

#include "Object/cub_part_model.h"

namespace CubVehicleModels {

extern const CubPartModel kMlrsHull;        // 50270, turret pivot 60
extern const CubPartModel kMlrsTurret;      // 50271, pod pivot 16
extern const CubPartModel kMlrsPod;         // 50272, launch point 19
extern const CubPartModel kType2k22Hull;    // 50110, the Type-98 hull's points, turret pivot 22
extern const CubPartModel kType2k22Head;    // 50111, gun pivots 88 and 89, radar pivot 90
extern const CubPartModel kType2k22Gun;     // 50112, muzzle 12
extern const CubPartModel kType2k22Rader;   // 50113
extern const CubPartModel kCcv;             // 6
extern const CubPartModel kRadarTruck;      // 50330, antenna pivot 112
extern const CubPartModel kRadarTruckRadar; // 50331
extern const CubPartModel kLocomotive;      // 12037
extern const CubPartModel kCoveredCar;      // 12038
extern const CubPartModel kFlatCar;         // 12039

}  // namespace CubVehicleModels
