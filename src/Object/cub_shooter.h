// Who a kill or a hit is credited to: only some projectiles remember the unit
// that fired them in their owner fields.
#pragma once

#include <cstdint>

class CubObjBase_CL;

// The projectile types whose owner fields name their shooter.
bool CubIsOwnedProjectile(std::int32_t type);

struct CubShooter {
  std::int32_t id = 0;
  std::int32_t type = 0;
};

// The shooter behind an attacker; both 0 for no attacker or one that is not
// such a projectile.
CubShooter CubShooterOf(CubObjBase_CL* attacker);
