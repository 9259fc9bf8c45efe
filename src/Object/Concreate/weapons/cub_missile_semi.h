// The semi-active missile of the V19E1: it has no seeker of its own and
// steers at whatever the player's seeker holds, spiralling in on it.
#pragma once

#include <cstdint>

#include "Object/Concreate/weapons/cub_missile.h"

class CubMissileSemi_CL : public CubMissile_CL {
 public:
  static constexpr std::int32_t kTypeId = 40015;
  static constexpr std::int32_t kTopSpeed = 3500;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void Draw() override;
  bool Collide(CubObjBase_CL* other) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step, std::int32_t* yaw_step,
                    std::int32_t* up_limit, std::int32_t* down_limit,
                    std::int32_t* yaw_limit) override;
};
