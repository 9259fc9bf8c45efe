// The Type-13's part models as data, shared by the part classes and the model test.
#pragma once

#include "Object/cub_part_model.h"

namespace CubKervType13Models {

extern const CubPartModel kBody;   // 50280
extern const CubPartModel kArm;    // 50281
extern const CubPartModel kGun;    // 50282
extern const CubPartModel kWaist;  // 50283
extern const CubPartModel kLeg;    // 50284
extern const CubPartModel kFoot;   // 50285

}  // namespace CubKervType13Models
