// The Type-12's part models as data: points and faces that the part classes
// copy into their own records, shared with the model test.
#pragma once

#include <cstdint>

#include "Object/cub_part_model.h"

namespace CubKervZuzi12Models {

inline constexpr std::int32_t kTwoSided = 0x10000000;

extern const CubPartModel kBody;        // 50071
extern const CubPartModel kWaist;       // 50073
extern const CubPartModel kWing;        // 50080
extern const CubPartModel kLeg1;        // 50076
extern const CubPartModel kLeg2;        // 50077
extern const CubPartModel kArm;         // 50074
extern const CubPartModel kGun;         // 50082
extern const CubPartModel kFoot;        // 50078
extern const CubPartModel kBurner;      // 50079
extern const CubPartModel kDummyParts;  // 50083
extern const CubPartModel kArmWp;       // 50075

}  // namespace CubKervZuzi12Models
