// A fire that burns on the ground for three minutes and feeds a smoke column.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubFire02_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 33001;
  static constexpr std::int32_t kBurnFrames = 2700;
  static constexpr std::uint32_t kSmokeEvery = 20;
  static constexpr std::int32_t kFlameFrames = 33;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  // The frame counter at which the fire goes out, seen or not.
  std::int32_t EndFrame = 0;
};
