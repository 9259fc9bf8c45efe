/*
 * Ends the lesson with scenario 1501 once no enemy is left and the player steers for the lesson
 * node.
 */
#include "Object/Concreate/missions/cub_sim_target15.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/player/cub_player.h"

namespace S = CubSimTargetSupport;

void CubSimTarget15_CL::Update() {
  CubSimTargetBoard_CL::Update();
  bool done = false;
  CubPlayer_CL* player = S::Player(System);
  if (player) S::KeepSteerPointAlive(System, player);
  if (player && S::NoEnemyLeft(System)) {
    // Machine kind 3 needs no route node; clearing the enemies is enough.
    done = System->Director.MachineKind == 3 || S::SteerPointIsLessonNode(player);
  }
  if (S::CountDown(&Countdown, done, 75)) S::EndLesson(this, 1501, S::kStopAndFlirOff);
}
