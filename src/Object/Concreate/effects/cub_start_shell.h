// The signal shell: a flare under a parachute that sinks slowly and lights
// the whole scene for thirty seconds.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubStartShell_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 33101;
  static constexpr std::uint32_t kLife = 450;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t Velocity[3] = {0, 0, 0};
};
