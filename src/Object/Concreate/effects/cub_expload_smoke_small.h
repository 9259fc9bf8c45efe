// A single smoke puff whose life, growth and drift its creator sets: wreck
// trails and the trails of burning fragments.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubExploadSmokeSmall_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 32002;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t Life = 7;
  double ScaleOffset = 0.0;
  double ScaleOffsetStep = 0.0;
  std::int32_t Velocity[3] = {0, 0, 0};
};
