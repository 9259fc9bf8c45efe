// The Korat's part models as data, shared by the part classes and the model test.
#pragma once

#include "Object/cub_part_model.h"

namespace CubKervKoratModels {

extern const CubPartModel kBody;   // 50290
extern const CubPartModel kArm;    // 50291
extern const CubPartModel kArmWp;  // 50292
extern const CubPartModel kWaist;  // 50293
extern const CubPartModel kLeg1;   // 50294
extern const CubPartModel kLeg2;   // 50295
extern const CubPartModel kFoot;   // 50296

}  // namespace CubKervKoratModels
