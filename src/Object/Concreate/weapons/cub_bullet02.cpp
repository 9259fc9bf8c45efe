/*
 * Holds the rule values of this round; its behaviour comes from CubStreakRound_CL.
 */
#include "Object/Concreate/weapons/cub_bullet02.h"

const CubStreakBullet::Rules CubBullet02_CL::kRules = {.typeId = kTypeId, .speed = 4500, .ricochetSpeed = 3500, .life = 30, .missedOnExpiry = true, .markers = true, .ricochetAge = 20, .movesToEntry = true, .nose = 56, .cross = 20};
