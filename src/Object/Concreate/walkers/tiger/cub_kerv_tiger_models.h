// The Tiger's models as data, shared by the body classes, the parts and the model test.
#pragma once

#include "Object/cub_part_model.h"

namespace CubKervTigerModels {

extern const CubPartModel kBody;      // 50120, 50127
extern const CubPartModel kHead;      // 50121
extern const CubPartModel kGun;       // 50122
extern const CubPartModel kLeg1;      // 50123
extern const CubPartModel kLeg2;      // 50124
extern const CubPartModel kFoot;      // 50125
extern const CubPartModel kFootRoll;  // 50126

}  // namespace CubKervTigerModels
