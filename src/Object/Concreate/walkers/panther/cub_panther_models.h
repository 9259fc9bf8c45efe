// The Panther's part models as data, shared by the part classes and the model test.
#pragma once

#include "Object/cub_part_model.h"

namespace CubPantherModels {

extern const CubPartModel kBody;     // 50131
extern const CubPartModel kHandKem;  // 50135
extern const CubPartModel kHandMg;   // 50136
extern const CubPartModel kWaist;    // 50133
extern const CubPartModel kLeg1;     // 50137
extern const CubPartModel kLeg2;     // 50138
extern const CubPartModel kFoot;     // 50139

}  // namespace CubPantherModels
