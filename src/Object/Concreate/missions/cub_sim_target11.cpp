/*
 * Creates a command vehicle beside the target truck and keeps both from being destroyed while the
 * lesson lasts. The hit itself arrives through TakeDamage, which only starts Countdown; Update
 * runs it down and then ends the lesson with 1113. The vehicle is kept by id and looked up again
 * each frame, so its loss does no harm here.
 */
#include "Object/Concreate/missions/cub_sim_target11.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_sim_target_support.h"
#include "Object/Concreate/vehicles/cub_ccv_type82.h"

namespace S = CubSimTargetSupport;

namespace {
constexpr std::int32_t kCcvType = 6;
constexpr std::int32_t kCcvScenario = 99995;
constexpr std::int32_t kSupportShot = 40011;
}  // namespace

void CubSimTarget11_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  InitUnbreakable(system, pose, angles, texture_table);
  CubPose at;
  at.x = 10000;
  at.y = -300;
  at.z = -15000;
  CubObjBase_CL* ccv =
      System->ObjectFactory.CreateObject(kCcvType, at, CubAngles{0, 15000, 0}, 0);
  if (ccv) {
    ccv->SetHitPoints(S::kInvulnerable);
    if (auto* unit = dynamic_cast<CubGameObject_CL*>(ccv)) unit->SetStateFlags(0);
    CcvId = ccv->ObjectId;
    S::InstallObjectScenario(System, ccv, kCcvScenario);
  }
  S::NameTarget(this);
}

void CubSimTarget11_CL::Update() {
  // Set anew every frame, as is the vehicle's value below.
  SetHitPoints(S::kInvulnerable);
  if (CubPlayer_CL* player = S::Player(System)) S::KeepSteerPointAlive(System, player);
  // The vehicle's support shots never run out while the lesson lasts.
  if (CubObjBase_CL* ccv = System->ObjectManager.FindById(CcvId)) {
    ccv->SetHitPoints(S::kInvulnerable);
    if (auto* vehicle = dynamic_cast<CubCcvType82_CL*>(ccv))
      vehicle->MissilesLeft = CubCcvType82_CL::kMissiles;
  }
  if (S::CountDown(&Countdown)) EndWeaponLesson(1113);
  CubGameObject_CL::Update();
}

void CubSimTarget11_CL::TakeDamage(std::uint32_t /*amount*/, CubObjBase_CL* attacker) {
  // Other attackers are ignored, and a second support shot during the count does not restart the
  // 75 updates.
  if (attacker && attacker->GetTypeId() == kSupportShot && Countdown == 0) Countdown = 75;
}
