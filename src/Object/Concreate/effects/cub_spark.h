// A spray of sparks standing on the point where something hit.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubSpark_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 31003;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }
};
