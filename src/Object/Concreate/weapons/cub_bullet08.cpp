#include "Object/Concreate/weapons/cub_bullet08.h"

#include "Object/Concreate/weapons/cub_bullet_support.h"

const CubStreakBullet::Rules CubBullet08_CL::kRules = {.typeId = kTypeId, .speed = 3000, .ricochetSpeed = 2000, .life = 37.5, .missedOnExpiry = false, .markers = true, .ricochetAge = 27, .movesToEntry = false, .nose = 40, .cross = 24};

CubBoundingBox CubBullet08_CL::GetBoundingBox() { return CubBulletSupport::LookAheadBox(this, 0); }
