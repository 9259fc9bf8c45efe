// The friendly CCV Type-82 when the computer drives it: an unarmed wheeled
// command vehicle that follows its route and calls one long-range missile
// onto each fire point it is given, three in all, 150 frames apart.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_hull.h"

class CubCcvType82_CL : public CubTankHull_CL {
 public:
  static constexpr std::int32_t kTypeId = 6;
  static constexpr std::uint8_t kMissiles = 3;
  static constexpr std::int32_t kMissileCooldown = 150;

  CubCcvType82_CL();
  ~CubCcvType82_CL() override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  CubBoundingBox GetBoundingBox() override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void OnMessage(std::uint32_t message) override;
  // A hit does not send it towards the shooter.
  void SetWaypointAhead(std::int32_t /*heading*/) override {}
  void UpdateStand(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void FinishDying() override;
  void DyingStep(std::int32_t* dying_countdown) override;
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) override;
  void PhysicsStep(CubAiSituation* sit) override;
  void ReviewTactic(CubAiSituation* sit) override;
  std::int32_t GetSpeedCap() override;

  std::int32_t MissileCooldown = 0;
  // Support shots left; the training ground's target refills them.
  std::uint8_t MissilesLeft = kMissiles;
};
