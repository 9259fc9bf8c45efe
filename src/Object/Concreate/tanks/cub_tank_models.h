// The tanks' models as data: the points and faces that the hull and part
// classes copy into their own records, shared with the model test.
#pragma once

#include <cstdint>
#include <span>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_models.h"

namespace CubTankModels {

// The hull of the M1A1, the Leopard 2A5 and the PzH 2000: one set of points,
// three face lists.
inline constexpr std::int32_t kHullPointCount = 51;
inline constexpr std::int32_t kHullQuadCount = 30;
inline constexpr std::int32_t kHullTurretPivot = 50;

extern const CubPartModel kM1a1Hull;      // 50230
extern const CubPartModel kM1a1Turret;    // 50231, gun pivot 66
extern const CubPartModel kM1a1Gun;       // 50232, muzzle 24
extern const CubPartModel kLeopardHull;   // 50170
extern const CubPartModel kLeopardTurret; // 50171, gun pivot 57
extern const CubPartModel kLeopardGun;    // 50172, fire point 4
extern const CubPartModel kPzhHull;       // 50200
extern const CubPartModel kPzhTurret;     // 50201, gun pivot 28
extern const CubPartModel kPzhGun;        // 50202, fire point 0
extern const CubPartModel kType98Hull;    // 50020: faces with palette 0 are textured
extern const CubPartModel kType98Turret;  // 50021, gun pivot 12
extern const CubPartModel kType98Gun;     // 50022, fire point 4
extern const CubPartModel kType90Hull;    // 50180, turret pivot 66
extern const CubPartModel kType90Turret;  // 50181, gun pivot 42
extern const CubPartModel kType90Gun;     // 50182, muzzle 24

}  // namespace CubTankModels
