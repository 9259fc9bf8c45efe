// The enemy Type-98: a small box tank of flat faces with two textured sides;
// it fights close in, fires without sight or correction and burns out
// without a kill report. Its engine is heard only right beside it.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_hull.h"

class CubTankType98Body_CL : public CubTankHull_CL {
 public:
  static constexpr std::int32_t kTypeId = 50020;
  static constexpr std::uint32_t kGunRange = 45000;
  // The rear point, where dust and the final shock wave rise.
  static constexpr std::int32_t kRearPoint = 23;

  CubTankType98Body_CL();
  std::int32_t GetTypeId() override { return kTypeId; }
  CubBoundingBox GetBoundingBox() override;
  void DrawQuad(CubModelQuad* quad) override;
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
};
