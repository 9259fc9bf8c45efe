/*
 * Checks the attacker's type number against a fixed list before copying its owner fields; a null
 * or unlisted attacker yields zeros.
 */
#include "Object/cub_shooter.h"

#include "Object/cub_obj_base.h"

bool CubIsOwnedProjectile(std::int32_t type) {
  switch (type) {
    case 40000: case 40001: case 40002: case 40008: case 40010: case 40015: case 40016:
      return true;
    default:
      return false;
  }
}

CubShooter CubShooterOf(CubObjBase_CL* attacker) {
  if (!attacker || !CubIsOwnedProjectile(attacker->GetTypeId())) return {};
  return {attacker->OwnerId, attacker->OwnerType};
}
