// The fighter cannon bullet: a fast streak of fixed damage.
#pragma once

#include "Object/Concreate/weapons/cub_streak_round.h"

class CubBullet09_CL : public CubStreakRound_CL<CubBullet09_CL, 40009> {
 public:
  static const CubStreakBullet::Rules kRules;
};
