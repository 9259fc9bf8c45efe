/*
 * Supplies CubGunSprite with a slower, weaker rule set than that of CubBullet01_CL, and one that
 * spins as it flies.
 */
#include "Object/Concreate/weapons/cub_bullet07.h"

#include "Object/Concreate/weapons/cub_bullet_support.h"

const CubGunSprite::Rules CubBullet07_CL::kRules = {.typeId = kTypeId, .speed = 2800, .fallAdd = 5, .fallCap = 100, .life = 45, .damage = 70, .coreScale = 2.5, .spinPerFrame = 3000, .haloSpan = 3.3333, .haloRest = 2};

CubBoundingBox CubBullet07_CL::GetBoundingBox() { return CubBulletSupport::LookAheadBox(this, 0); }
