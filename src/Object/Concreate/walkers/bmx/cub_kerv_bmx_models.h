// The Bmx's part models as data, shared by the part classes and the model test.
#pragma once

#include "Object/cub_part_model.h"

namespace CubKervBmxModels {

extern const CubPartModel kBody;   // 50191
extern const CubPartModel kWaist;  // 50192
extern const CubPartModel kArm1;   // 50193
extern const CubPartModel kArm2;   // 50194
extern const CubPartModel kGun;    // 50198
extern const CubPartModel kLeg1;   // 50195
extern const CubPartModel kLeg2;   // 50196
extern const CubPartModel kFoot;   // 50197

}  // namespace CubKervBmxModels
