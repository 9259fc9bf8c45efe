// The enemy radar truck: parked, its antenna turning without end; it sees
// every unit of the other side within 90000 all round, and its side's units
// without a contact of their own take what it spots.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_hull.h"

class CubRadarTruck_CL : public CubTankHull_CL {
 public:
  static constexpr std::int32_t kTypeId = 37;

  CubRadarTruck_CL();
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  CubBoundingBox GetBoundingBox() override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void UpdateStand(CubAiSituation* sit, std::int32_t* countdown) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void FinishDying() override;
  void DyingStep(std::int32_t* dying_countdown) override;
  void PhysicsStep(CubAiSituation* sit) override;
};
