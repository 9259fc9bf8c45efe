// The enemy Leopard 2A5: the M1A1's frame with its own models, a slower
// drive, a shorter reach and the shot from the mantlet end of the gun.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_hull.h"
#include "Object/cub_walker.h"

// Holds no data of its own: the points, faces and bob phases its overrides work on belong to the
// base classes. Turret and gun are separate objects found through the joints, not members.
class CubLeopard2a5Body_CL : public CubTankHull_CL {
 public:
  // The turret and gun take the next two ids, 50171 and 50172.
  static constexpr std::int32_t kTypeId = 50170;

  CubLeopard2a5Body_CL();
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
  // UpdateWalk applies its own limit of 100 and does not ask this method, so a change of top speed
  // has to be made in both places.
  std::int32_t GetSpeedCap() override { return CubWalker::SpeedCap100(); }
};
