// The scenery models that are fixed tables, as data: the classes copy them
// and the model test checks them. Faces with palette -1 are textured.
#pragma once

#include "Object/cub_part_model.h"

namespace CubSceneryModels {

extern const CubPartModel kWindmill;         // 31017's tower, rotor hub 14
extern const CubPartModel kWindmillWing;     // 50341
extern const CubPartModel kBigWindmill;      // 31018's tower, rotor hub 16
extern const CubPartModel kBigWindmillWing;  // 50351
extern const CubPartModel kContainer;        // the containers, huts and stalls

}  // namespace CubSceneryModels
