// The V19E1's models as data: the body it carries itself (also the player's
// visible V19E1 body) and its seven part models; shared with the model test.
#pragma once

#include "Object/cub_part_model.h"

namespace CubV19e1Models {

extern const CubPartModel kBody;      // 99 points, 97 faces
extern const CubPartModel kGun;       // 50251
extern const CubPartModel kArm;       // 50252
extern const CubPartModel kLeg1;      // 50253
extern const CubPartModel kLeg2;      // 50254
extern const CubPartModel kFoot;      // 50255
extern const CubPartModel kFootRoll;  // reports 50256
extern const CubPartModel kKem;       // 50257

}  // namespace CubV19e1Models
