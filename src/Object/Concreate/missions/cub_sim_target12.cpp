/*
 * Turns a guided missile's hit into the end of the lesson: TakeDamage starts a count of 30, and
 * Update runs it down and asks NextLesson where to go. Derived targets change the lesson through
 * the two hooks.
 */
#include "Object/Concreate/missions/cub_sim_target12.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/player/cub_player.h"

namespace S = CubSimTargetSupport;

namespace {
constexpr std::int32_t kGuidedMissile = 40010;
}

void CubSimTarget12_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  InitUnbreakable(system, pose, angles, texture_table);
  S::NameTarget(this);
}

void CubSimTarget12_CL::Update() {
  SetHitPoints(S::kInvulnerable);
  CubPlayer_CL* player = S::Player(System);
  if (player) S::KeepSteerPointAlive(System, player);
  if (player && player->Missiles == 0) player->Missiles = 12;
  BeforeCountdown();
  if (S::CountDown(&Countdown)) EndWeaponLesson(NextLesson());
  CubGameObject_CL::Update();
}

void CubSimTarget12_CL::TakeDamage(std::uint32_t /*amount*/, CubObjBase_CL* attacker) {
  // Further hits during the count do not lengthen it.
  if (attacker && attacker->GetTypeId() == kGuidedMissile && Countdown == 0) Countdown = 30;
}
