// The long-range missile of the command vehicle's support call: it steers at
// the player's radar lock, keeps the HUD informed, and after a direct hit
// flies on one frame and bursts in the air.
#pragma once

#include <cstdint>

#include "Object/Concreate/weapons/cub_missile.h"

class CubLongMissile_CL : public CubMissile_CL {
 public:
  static constexpr std::int32_t kTypeId = 40011;
  static constexpr std::int32_t kTopSpeed = 5000;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void Draw() override { CubObj3d_CL::Draw(); }
  bool Collide(CubObjBase_CL* other) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step, std::int32_t* yaw_step,
                    std::int32_t* up_limit, std::int32_t* down_limit,
                    std::int32_t* yaw_limit) override;

  // The burst one frame after a direct hit; no blast range.
  void AirBurst();

  std::int32_t BurstCountdown = 0;
};
