#include "Object/Concreate/weapons/cub_bullet05.h"

#include "Object/Concreate/weapons/cub_bullet_support.h"

const CubStreakBullet::Rules CubBullet05_CL::kRules = {.typeId = kTypeId, .speed = 8000, .ricochetSpeed = 4000, .life = 37.5, .missedOnExpiry = false, .markers = false, .ricochetAge = 27, .movesToEntry = false, .nose = 56, .cross = 16};

CubBoundingBox CubBullet05_CL::GetBoundingBox() { return CubBulletSupport::LookAheadBox(this, 0); }
