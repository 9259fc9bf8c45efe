// The Autruche's part models as data, shared by the part classes and the model test.
#pragma once

#include "Object/cub_part_model.h"

namespace CubKervAutrucheModels {

extern const CubPartModel kBody;   // 50151
extern const CubPartModel kWaist;  // 50152
extern const CubPartModel kLeg1;   // 50153
extern const CubPartModel kLeg2;   // 50154
extern const CubPartModel kFoot;   // 50155

}  // namespace CubKervAutrucheModels
