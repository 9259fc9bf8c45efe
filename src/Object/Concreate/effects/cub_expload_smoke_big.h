// The smoke cloud a large explosion leaves, twenty frames over 39.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubExploadSmokeBig_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 32001;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }
};
