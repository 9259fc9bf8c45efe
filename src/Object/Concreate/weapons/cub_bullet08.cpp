/*
 * Sets the rule values by which the shared streak code handles this slower round.
 */
#include "Object/Concreate/weapons/cub_bullet08.h"

const CubStreakBullet::Rules CubBullet08_CL::kRules = {.typeId = kTypeId, .speed = 3000, .ricochetSpeed = 2000, .life = 37.5, .missedOnExpiry = false, .markers = true, .ricochetAge = 27, .movesToEntry = false, .nose = 40, .cross = 24};
