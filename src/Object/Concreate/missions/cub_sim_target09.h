// The designation lesson: the player keeps the truck designated for 30
// frames. It stays in the world afterwards with one hit point.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_truck.h"

class CubSimTarget09_CL : public CubSimTargetTruck_CL {
 public:
  static constexpr std::int32_t kTypeId = 41008;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void Update() override;
  void OnDestroyed(CubObjBase_CL* /*attacker*/) override { Remove(); }

  std::uint8_t Done = 0;
};
