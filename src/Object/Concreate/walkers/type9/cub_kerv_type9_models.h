// The Type-9's part models as data, shared by the part classes and the model test.
#pragma once

#include "Object/cub_part_model.h"

namespace CubKervType9Models {

extern const CubPartModel kBody;    // 50260
extern const CubPartModel kHead;    // 50261
extern const CubPartModel kArm;     // 50262
extern const CubPartModel kHand;    // 50263
extern const CubPartModel kHandWp;  // 50264
extern const CubPartModel kWaist;   // 50265
extern const CubPartModel kLeg1;    // 50266
extern const CubPartModel kLeg2;    // 50267
extern const CubPartModel kFoot;    // 50268

}  // namespace CubKervType9Models
