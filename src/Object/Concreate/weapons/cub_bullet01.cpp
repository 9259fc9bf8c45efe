/*
 * Supplies the flight, damage and drawing numbers that the shared CubGunSprite functions work
 * from, and the bullet's bounding box.
 */
#include "Object/Concreate/weapons/cub_bullet01.h"

#include "Object/Concreate/weapons/cub_bullet_support.h"

const CubGunSprite::Rules CubBullet01_CL::kRules = {.typeId = kTypeId, .speed = 3500, .fallAdd = 10, .fallCap = 200, .life = 52.5, .damage = 150, .coreScale = 3, .spinPerFrame = 0, .haloSpan = 6.6667, .haloRest = 2};

CubBoundingBox CubBullet01_CL::GetBoundingBox() { return CubBulletSupport::LookAheadBox(this, 0); }
