// The SpiderCrub's models as data: the body it carries itself and its five
// part models; shared with the model test.
#pragma once

#include "Object/cub_part_model.h"

namespace CubSpiderCrubModels {

extern const CubPartModel kBody;   // 75 points, 71 faces
extern const CubPartModel kRadar;  // 50061
extern const CubPartModel kHead;   // 50064
extern const CubPartModel kGun;    // 50065
extern const CubPartModel kLeg1;   // 50062
extern const CubPartModel kLeg2;   // 50063

}  // namespace CubSpiderCrubModels
