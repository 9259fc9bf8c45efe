// The heavy gun bullet: a slow, thick streak.
#pragma once

#include "Object/Concreate/weapons/cub_streak_round.h"

class CubBullet08_CL : public CubStreakRound_CL<CubBullet08_CL, 40008> {
 public:
  static const CubStreakBullet::Rules kRules;
};
