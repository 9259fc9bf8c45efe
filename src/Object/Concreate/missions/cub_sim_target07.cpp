/*
 * Refreshes the lesson's route node each frame and ends the lesson with scenario 1042 after the
 * player has steered for it.
 */
#include "Object/Concreate/missions/cub_sim_target07.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/player/cub_player.h"

namespace S = CubSimTargetSupport;

void CubSimTarget07_CL::Update() {
  CubSimTargetBoard_CL::Update();
  bool reached = false;
  if (CubPlayer_CL* player = S::Player(System)) {
    S::KeepSteerPointAlive(System, player);
    reached = S::SteerPointIsLessonNode(player);
  }
  // Once started, the 75 updates run on even if the steer point changes.
  if (S::CountDown(&Countdown, reached, 75)) S::EndLesson(this, 1042, S::kStopAndFlirOff);
}
