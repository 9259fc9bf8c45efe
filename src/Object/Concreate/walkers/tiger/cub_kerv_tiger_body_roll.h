// The enemy Tiger on foot rollers: the Tiger's body and parts, but it dashes
// at up to 380 a frame, swings its legs with its speed, circles a near target
// sideways, weaves when hit hard and carries one launch of smoke charges.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_body.h"

class CubKervTigerBodyRoll_CL : public CubKervTigerBody_CL {
 public:
  static constexpr std::int32_t kTypeId = 50127;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) override;
  // The roller turns towards whoever hit it.
  void SetWaypointAhead(std::int32_t heading) override {
    CubGameObject_CL::SetWaypointAhead(heading);
  }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void EnterDash(CubAiSituation* sit, std::int32_t* countdown) override;
  void ExitDash(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateDash(CubAiSituation* sit, std::int32_t* countdown) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void FinishDying() override;
  void DyingStep(std::int32_t* dying_countdown) override;
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) override;
  void GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step, std::int32_t* yaw_step,
                    std::int32_t* up_limit, std::int32_t* down_limit,
                    std::int32_t* yaw_limit) override;
  bool Fire(CubAiSituation* sit, std::int32_t* fire_delay) override;
  void PhysicsStep(CubAiSituation* sit) override;
  void UpdatePosture(CubAiSituation* sit) override;
  std::int32_t GetSpeedCap() override { return 0; }

  std::int32_t FireDelayAfterShot(std::uint8_t skill, bool standing) const override;
  // Launches the smoke charges when the moment has come.
  void SmokeChargeTest();

  std::uint8_t SmokeCharges = 1;
};
