/*
 * Remembers in Risen that the player went above 5000, then starts a countdown at the landing that
 * ends the lesson.
 */
#include "Object/Concreate/missions/cub_sim_target03.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/player/cub_player.h"

namespace S = CubSimTargetSupport;

void CubSimTarget03_CL::Update() {
  CubSimTargetBoard_CL::Update();
  if (CubPlayer_CL* player = S::Player(System)) {
    if (player->Pose.y < -5000) Risen = 1;
    // Testing Countdown for 0 keeps a running one from being restarted.
    if (Risen == 1 && Countdown == 0 && player->IsOnGround()) Countdown = 15;
  }
  if (S::CountDown(&Countdown)) S::EndLesson(this, 1021, {.stopPlayer = true, .flirOff = true});
}
