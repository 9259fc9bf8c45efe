// A particle of a driving storm, falling around the camera.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

// Its sprite size is the base's `Scale` (20).
class CubStorm_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 33007;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t DriftX = 0;
  std::int32_t DriftZ = 0;
};
