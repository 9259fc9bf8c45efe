// The model tables of the landing C-17 and the aircraft on scripted passes,
// as data shared with the model test.
#pragma once

#include "Object/Concreate/aircraft/cub_aircraft_models.h"

namespace CubAircraftModels {

extern const CubPartModel kC17Landing;  // 9994: 268 points, 252 faces
extern const CubPartModel kSu25;        // 10000: 77 points, 69 faces
extern const CubPartModel kJh7;         // 10001: 107 points, 101 faces
extern const CubPartModel kF15c;        // 10002, 10003: 10 points, 3 faces
extern const CubPartModel kAn225;       // 36: 267 points, 210 faces

}  // namespace CubAircraftModels
