// The JagdPanther's part models as data, shared by the part classes and the model test.
#pragma once

#include "Object/cub_part_model.h"

namespace CubJagdPantherModels {

extern const CubPartModel kBody;    // 50321
extern const CubPartModel kArm;     // 50322
extern const CubPartModel kBurner;  // 50323
extern const CubPartModel kWing;    // 50324
extern const CubPartModel kWaist;   // 50325
extern const CubPartModel kLeg1;    // 50326
extern const CubPartModel kLeg2;    // 50327
extern const CubPartModel kFoot;    // 50328

}  // namespace CubJagdPantherModels
