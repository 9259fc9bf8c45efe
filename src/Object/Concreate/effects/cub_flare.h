// The decoy flare: a burning pellet thrown off a machine against homing
// missiles. It falls out of its throw, trails smoke and burns out.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubFlare_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 33002;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  // Set by the machine that throws it.
  std::int32_t Velocity[3] = {0, 0, 0};
};
