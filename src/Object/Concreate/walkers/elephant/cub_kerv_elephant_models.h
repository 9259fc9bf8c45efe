// The Elephant's models as data, shared by the body, the parts and the model test.
#pragma once

#include "Object/cub_part_model.h"

namespace CubKervElephantModels {

extern const CubPartModel kBody;       // 30
extern const CubPartModel kHead;       // 50300
extern const CubPartModel kGun;        // 50301
extern const CubPartModel kFrontLeg1;  // 50302
extern const CubPartModel kFrontLeg2;  // 50303
extern const CubPartModel kFrontFoot;  // 50304
extern const CubPartModel kRearLeg1;   // 50305
extern const CubPartModel kRearLeg2;   // 50306
extern const CubPartModel kRearFoot;   // 50307

}  // namespace CubKervElephantModels
