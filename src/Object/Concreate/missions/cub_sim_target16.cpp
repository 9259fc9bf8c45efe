#include "Object/Concreate/missions/cub_sim_target16.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_player_v19e1.h"

namespace S = CubSimTargetSupport;

namespace {
constexpr std::int32_t kV19e1 = 90003;
}

void CubSimTarget16_CL::Update() {
  CubSimTargetBoard_CL::Update();
  CubPlayer_CL* player = S::Player(System);
  if (player) S::KeepSteerPointAlive(System, player);
  if (player && player->GetMachineKind() == kV19e1) {
    // Held on its spot with every weapon empty, its wingmen made unbreakable
    // (hit points -1): the lesson is the orders, not the shooting.
    CubPose at = player->GetPose();
    at.x = 40000;
    at.z = 0;
    player->SetPosition(at);
    player->GunRounds = 0;
    player->Missiles = 0;
    player->MgHeat = 0;  // the light gun's charge
    if (auto* v19e1 = dynamic_cast<CubPlayerV19e1_CL*>(player)) {
      v19e1->SmokeGrenades = 0;  // the AC-130 calls
      v19e1->HeavyGunHeat = 0;   // the heavy gun's charge
      for (const std::int32_t id : v19e1->WingmanSlots) {
        if (id == 0) continue;
        if (CubObjBase_CL* wingman = System->ObjectManager.FindById(id))
          wingman->SetHitPoints(static_cast<std::uint32_t>(-1));
      }
    }
  }
  const bool done = player && S::NoEnemyLeft(System);
  if (S::CountDown(&Countdown, done, 75)) S::EndLesson(this, 1900, S::kStopAndFlirOff);
}
