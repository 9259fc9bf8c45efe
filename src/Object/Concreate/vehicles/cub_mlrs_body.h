// The friendly MLRS: a launcher carrier under scenario control. It never
// picks a target of its own; on a fire point it lays its pod by the point's
// radius and ripples its twelve rockets, 11 frames apart.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_hull.h"

class CubMlrsBody_CL : public CubTankHull_CL {
 public:
  static constexpr std::int32_t kTypeId = 50270;
  static constexpr std::int32_t kRockets = 12;

  CubMlrsBody_CL();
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

  // The pod's pitch for a fire point of radius `radius`: atan(6000 / radius) up.
  static std::int32_t Elevation(std::uint32_t radius);

  std::int32_t RocketsLeft = kRockets;
  // Aimed attempts still to wait before the first rocket; never reset.
  std::int32_t LaunchCountdown = 10;
};
