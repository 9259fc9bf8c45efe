/*
 * Sets the rule values of a streak round that counts as missed on expiry.
 */
#include "Object/Concreate/weapons/cub_bullet09.h"

const CubStreakBullet::Rules CubBullet09_CL::kRules = {.typeId = kTypeId, .speed = 5500, .ricochetSpeed = 3500, .life = 45, .missedOnExpiry = true, .markers = false, .ricochetAge = 35, .movesToEntry = true, .nose = 56, .cross = 20};
