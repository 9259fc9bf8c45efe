// The cannon bullet: a streak that loses its punch over its short life and may glance off the ground.
#pragma once

#include "Object/Concreate/weapons/cub_streak_round.h"

class CubBullet02_CL : public CubStreakRound_CL<CubBullet02_CL, 40001> {
 public:
  static const CubStreakBullet::Rules kRules;
};
