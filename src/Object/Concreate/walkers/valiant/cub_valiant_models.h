// The Valiant's part models as data, shared by the part classes and the model test.
#pragma once

#include "Object/cub_part_model.h"

namespace CubValiantModels {

extern const CubPartModel kBody;   // 50380
extern const CubPartModel kHead;   // 50381
extern const CubPartModel kWaist;  // 50382
extern const CubPartModel kArmL;   // 50383
extern const CubPartModel kArmR;   // 50384
extern const CubPartModel kLeg1;   // 50385
extern const CubPartModel kLeg2;   // 50386
extern const CubPartModel kFoot;   // 50387

}  // namespace CubValiantModels
