// The airfield's models and the radar site as data: the classes copy them and
// the model test checks them. Faces with palette -1 are textured.
#pragma once

#include "Object/cub_part_model.h"

namespace CubAirportModels {

extern const CubPartModel kAirportRadarBody;   // 50370, point 68 the antenna's pivot
extern const CubPartModel kAirportRadar;       // 50371, pivot at the origin
extern const CubPartModel kRadarSite;          // 32 and 43
extern const CubPartModel kAirportBuilding;    // 12043, 12060
extern const CubPartModel kAirportTower;       // 12044
extern const CubPartModel kAirportAntenna;     // 12047
extern const CubPartModel kAirportLight;       // 12046
extern const CubPartModel kAirportHanger;      // 50360, points 0 and 1 the front corners
extern const CubPartModel kAirportHangerDoor;  // 50361, hinge at x 0

}  // namespace CubAirportModels
