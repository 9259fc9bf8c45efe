// A truck to destroy in the tutorial: one hit point, standing where it is put.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_truck.h"

class CubSimTarget06_CL : public CubSimTargetTruck_CL {
 public:
  static constexpr std::int32_t kTypeId = 41005;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  // The driver alone: no tilt, no rocking.
  void Update() override { CubGameObject_CL::Update(); }
};
