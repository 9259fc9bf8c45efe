// The air-to-air missile of the fighters: launched fast, it leads its target
// hard, loses it the moment the line of sight breaks, and lays a short trail.
#pragma once

#include <cstdint>

#include "Object/Concreate/weapons/cub_missile.h"

class CubAamMissile_CL : public CubMissile_CL {
 public:
  static constexpr std::int32_t kTypeId = 40012;
  static constexpr std::int32_t kTopSpeed = 3800;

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

  // A player's machine is harder to lose than a computer's aircraft.
  void AamDecoyCheck(const CubPose& reference);

  std::int32_t TrailFrames = 40;
};
