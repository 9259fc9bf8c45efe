#include "Object/Concreate/missions/cub_sim_target16.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/player/cub_player.h"

namespace S = CubSimTargetSupport;

namespace {
constexpr std::int32_t kV19e1 = 90003;
}

void CubSimTarget16_CL::Update() {
  CubSimTargetBoard_CL::Update();
  CubPlayer_CL* player = S::Player(System);
  if (player && player->GetMachineKind() == kV19e1) {
    // Held on its spot with its guns empty; the V19E1's own charges, calls
    // and wingmen come with its class.
    CubPose at = player->GetPose();
    at.x = 40000;
    at.z = 0;
    player->SetPosition(at);
    player->GunRounds = 0;
    player->Missiles = 0;
  }
  const bool done = player && S::NoEnemyLeft(System);
  if (S::CountDown(&Countdown, done, 75)) S::EndLesson(this, 1900, S::kStopAndFlirOff);
}
