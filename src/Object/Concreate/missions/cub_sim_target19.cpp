/*
 * Ends the lesson with scenario 1900 five updates after the enemy count reaches zero.
 */
#include "Object/Concreate/missions/cub_sim_target19.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/player/cub_player.h"

namespace S = CubSimTargetSupport;

void CubSimTarget19_CL::Update() {
  CubSimTargetBoard_CL::Update();
  bool done = false;
  if (CubPlayer_CL* player = S::Player(System)) {
    S::KeepSteerPointAlive(System, player);
    // Without a player the count cannot start, though one already running goes on.
    done = S::NoEnemyLeft(System);
  }
  if (S::CountDown(&Countdown, done, 5)) S::EndLesson(this, 1900, S::kStopAndFlirOff);
}
