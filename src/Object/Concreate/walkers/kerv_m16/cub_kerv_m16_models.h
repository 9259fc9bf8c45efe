// The M16's part models as data, shared by the part classes and the model test.
#pragma once

#include "Object/cub_part_model.h"

namespace CubKervM16Models {

extern const CubPartModel kBody;    // 50211
extern const CubPartModel kHead;    // 50212
extern const CubPartModel kArm;     // 50213
extern const CubPartModel kHand;    // 50214
extern const CubPartModel kHandWp;  // 50215
extern const CubPartModel kWaist;   // 50216
extern const CubPartModel kLeg1;    // 50217
extern const CubPartModel kLeg2;    // 50218
extern const CubPartModel kFoot;    // 50219

}  // namespace CubKervM16Models
