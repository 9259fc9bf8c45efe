/*
 * Gives this round its rule values, the only thing it adds to CubStreakRound_CL.
 */
#include "Object/Concreate/weapons/cub_bullet05.h"

const CubStreakBullet::Rules CubBullet05_CL::kRules = {.typeId = kTypeId, .speed = 8000, .ricochetSpeed = 4000, .life = 37.5, .missedOnExpiry = false, .markers = false, .ricochetAge = 27, .movesToEntry = false, .nose = 56, .cross = 16};
