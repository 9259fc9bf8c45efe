// The enemy M1A1: a hull that drives laid on the slope and rocking, swings
// turret and gun onto its target and fires 40000 rounds; its turret and gun
// are CubM1a1Head_CL and CubM1a1Gun_CL.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_hull.h"

class CubM1a1Body_CL : public CubTankHull_CL {
 public:
  static constexpr std::int32_t kTypeId = 50230;

  CubM1a1Body_CL();
  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  CubBoundingBox GetBoundingBox() override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void UpdateStand(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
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
  std::int32_t GetSpeedCap() override { return 120; }
};
