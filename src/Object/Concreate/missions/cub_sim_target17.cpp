/*
 * Ends the lesson with scenario 1601, 75 updates after the player steers for the lesson node.
 */
#include "Object/Concreate/missions/cub_sim_target17.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/player/cub_player.h"

namespace S = CubSimTargetSupport;

void CubSimTarget17_CL::Update() {
  CubSimTargetBoard_CL::Update();
  if (CubPlayer_CL* player = S::Player(System)) {
    S::KeepSteerPointAlive(System, player);
    if (S::SteerPointIsLessonNode(player) && Countdown == 0) Countdown = 75;
  }
  // Tested before the count runs, so the final update creates no transport.
  if (Countdown == 0) S::KeepTransportFlying(System);
  if (S::CountDown(&Countdown)) S::EndLesson(this, 1601, S::kStopAndFlirOff);
}
