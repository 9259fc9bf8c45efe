// The quick, wide fireball: every second frame of its sheet over nine frames.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubExpload03_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 31002;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }
};
