// The enemy PzH 2000: a howitzer on the tank hull that never steers, raises
// its gun to a lob angle and throws 40004 shells at targets it need not see.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_hull.h"

class CubPzh2000Body_CL : public CubTankHull_CL {
 public:
  static constexpr std::int32_t kTypeId = 50200;
  static constexpr std::uint32_t kMinimumRange = 10000;

  CubPzh2000Body_CL();
  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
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
  void ReviewTactic(CubAiSituation* sit) override;

  // The gun's pitch for a target `distance` away: steeper the nearer it is.
  static std::int32_t LobAngle(std::uint32_t distance);
};
