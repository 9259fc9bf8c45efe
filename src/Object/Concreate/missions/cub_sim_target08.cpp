/*
 * Lowers the player's stocks at the start, then watches each frame until rockets, gun rounds and
 * hit points are all full, and ends the lesson with scenario 1050.
 */
#include "Object/Concreate/missions/cub_sim_target08.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/player/cub_player.h"

namespace S = CubSimTargetSupport;

void CubSimTarget08_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                      const int* image_table) {
  CubSimTargetBoard_CL::InitBillboard(system, pose, angles, image_table);
  if (CubPlayer_CL* player = S::Player(System)) {
    player->Rockets = 90;
    player->GunRounds = 40;
    player->SetHitPoints(500);
  }
}

void CubSimTarget08_CL::Update() {
  CubSimTargetBoard_CL::Update();
  CubPlayer_CL* player = S::Player(System);
  if (player) S::KeepSteerPointAlive(System, player);
  // All three must be full in the same update to start the count; firing afterwards does not stop
  // it.
  const bool full = player && player->Rockets == 120 && player->GunRounds == 95 &&
                    static_cast<std::int64_t>(player->GetHitPoints()) == player->MaxHitPoints;
  if (S::CountDown(&Countdown, full, 45)) S::EndLesson(this, 1050, {.stopPlayer = true});
  // From frame 70 on, a new transport is created whenever none is among the units.
  if (System->FrameCounter >= 70) S::KeepTransportFlying(System);
}
