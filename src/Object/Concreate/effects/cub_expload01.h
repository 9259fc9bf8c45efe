// The small fireball: sixteen frames that may drift forward and slow down.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubExpload01_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 31000;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t Speed = 0;
};
