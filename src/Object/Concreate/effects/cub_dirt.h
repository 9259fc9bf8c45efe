// A clod thrown out of the ground, falling until it lands.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubDirt_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 32010;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  // Without a ground to land on, a clod ends this far below where it was thrown.
  static constexpr std::int32_t kFallWithoutGround = 20000;
  std::int32_t ImageIndex = 0;
  std::int32_t Fall = 0;
  std::int32_t Speed = 0;
  std::int32_t Spin = 0;
};
