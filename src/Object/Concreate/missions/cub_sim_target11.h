// The support-fire lesson: a command vehicle of its own stands by, and the
// lesson goes on once its support shot has hit the truck.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_truck.h"

class CubSimTarget11_CL : public CubSimTargetTruck_CL {
 public:
  static constexpr std::int32_t kTypeId = 41010;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void Update() override;
  // Never loses hit points; the support shot starts the count.
  void TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) override;

  std::int32_t CcvId = 0;
};
