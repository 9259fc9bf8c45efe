// The friendly Type-90: drives and fights like the tanks of the tank frame,
// takes the command vehicle's squad orders, speeds up on its priority route
// and answers the scenario's numbered messages.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_hull.h"

class CubTankType90Body_CL : public CubTankHull_CL {
 public:
  static constexpr std::int32_t kTypeId = 50180;
  static constexpr std::int32_t kMuzzlePoint = 24;
  static constexpr std::int32_t kMaxRouteBonus = 50;

  CubTankType90Body_CL();
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void OnMessage(std::uint32_t message) override;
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
  std::int32_t GetSpeedCap() override { return 100 + RouteSpeedBonus; }

  // Added to the speed cap while the command vehicle's player sends the tank
  // along a priority route; 0..50.
  std::int32_t RouteSpeedBonus = 0;

 private:
  // Main-gun fire for show: flash, smoke, blast and a far report, no shell.
  void ShowGunFire();
  // An explosion staged at a fixed point of the map; `fire` adds flames.
  void StagedBlast(const CubPose& at, bool fire);
  // Two smoke screens 9000 ahead along the turret's heading.
  void SmokeCharges();
};
