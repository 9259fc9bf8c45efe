// The shimmer over a hot exhaust: strips of the picture drawn so far are
// copied and put back shifted by a running wave.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubHeatHaze_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 32009;
  static constexpr int kStrips = 5;
  static constexpr int kStripWidth = 50;
  static constexpr int kStripHeight = 10;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }
  // The strips it copies must lie inside the screen.
  bool IsPointVisible(const CubPose& point) override;
  using CubObjBillbord_CL::IsPointVisible;

  std::int32_t Phase = 0;
  std::int32_t VelocityY = 0;
  std::int32_t VelocityZ = 0;
  std::int32_t VelocityX = 0;
};
