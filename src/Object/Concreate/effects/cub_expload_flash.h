// The white-hot flash at the heart of an explosion, eight frames.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubExploadFlash_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 32000;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }
};
