// The missile lesson: the player's guided missile must hit the truck; the
// player's missiles are refilled whenever they run out.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_truck.h"

class CubSimTarget12_CL : public CubSimTargetTruck_CL {
 public:
  static constexpr std::int32_t kTypeId = 41011;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void Update() override;
  // Never loses hit points; a guided missile starts the count.
  void TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) override;

 protected:
  // Between the missile refill and the count; target 13 throws its flares here.
  virtual void BeforeCountdown() {}
  virtual std::int32_t NextLesson() const { return 1114; }
};
