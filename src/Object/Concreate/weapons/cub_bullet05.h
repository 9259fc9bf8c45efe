// The aircraft gun bullet: the fastest streak, fired in long bursts from the air.
#pragma once

#include "Object/Concreate/weapons/cub_streak_round.h"

class CubBullet05_CL : public CubStreakRound_CL<CubBullet05_CL, 40005> {
 public:
  static const CubStreakBullet::Rules kRules;
};
