/*
 * Supplies CubGunSprite with the same flight numbers as CubBullet01_CL but twice the damage, 300,
 * and a larger core and halo.
 */
#include "Object/Concreate/weapons/cub_bullet06.h"

#include "Object/Concreate/weapons/cub_bullet_support.h"

const CubGunSprite::Rules CubBullet06_CL::kRules = {.typeId = kTypeId, .speed = 3500, .fallAdd = 10, .fallCap = 200, .life = 52.5, .damage = 300, .coreScale = 4, .spinPerFrame = 0, .haloSpan = 10, .haloRest = 5};

CubBoundingBox CubBullet06_CL::GetBoundingBox() { return CubBulletSupport::LookAheadBox(this, 0); }
