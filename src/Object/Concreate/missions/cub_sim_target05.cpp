/*
 * Ends the lesson with scenario 1040 once the count of living enemies is zero.
 */
#include "Object/Concreate/missions/cub_sim_target05.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/player/cub_player.h"

namespace S = CubSimTargetSupport;

void CubSimTarget05_CL::Update() {
  CubSimTargetBoard_CL::Update();
  // Five updates, the starting one included.
  if (S::CountDown(&Countdown, S::NoEnemyLeft(System), 5))
    S::EndLesson(this, 1040, {.frameCounter31 = true, .flirOff = true});
}
