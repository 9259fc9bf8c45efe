/*
 * Watches the player's radar lock and counts down while it rests on this truck. Losing the lock
 * sets the count back to zero, so the 30 frames must be unbroken. Reaching zero starts scenario
 * 1101.
 */
#include "Object/Concreate/missions/cub_sim_target09.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/player/cub_player.h"

namespace S = CubSimTargetSupport;

void CubSimTarget09_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  InitUnbreakable(system, pose, angles, texture_table);
  // The truck outlives its lesson, so Done keeps a later lock from starting the count again.
  Done = 0;
  S::NameTarget(this);
}

void CubSimTarget09_CL::Update() {
  CubPlayer_CL* player = S::Player(System);
  if (player) S::KeepSteerPointAlive(System, player);
  if (Countdown > 0) {
    if (--Countdown == 0) {
      System->Director.Executant.StartScenario(1101);
      System->SoundManager.StopAll();
      Done = 1;
      SetHitPoints(1);
      S::StopPlayer(player);
      S::FlirOff(player);
    }
    // Designating another unit cancels the count.
    if (player && player->RadarLockId != ObjectId) Countdown = 0;
  } else if (!Done && player && player->RadarLockId == ObjectId) {
    Countdown = 30;
  }
  // Once Done is set, the single hit point given above must not be overwritten.
  if (!Done) SetHitPoints(S::kInvulnerable);
  CubGameObject_CL::Update();
}
