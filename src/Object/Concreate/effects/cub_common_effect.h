// The sprite effect with no look of its own: the factory's presets and the
// code that creates it set its images, life, motion, blend and size.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubCommonEffect_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 38998;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  // Where the drawing stands at the object's age: 0 at the first drawn frame,
  // 1 at the last.
  double Progress() const;

  std::int32_t Life = 15;
  std::int32_t ImageCount = 1;
  std::int32_t Speed = 0;
  std::int32_t SpeedStep = 0;
  std::int32_t Spin = 0;
  std::int32_t SpinStep = 0;
  double ScaleStart = 1.0;
  double ScaleEnd = 1.0;
  std::int32_t BlendMode = 0;
  std::uint8_t AlphaStart = 255;
  std::uint8_t AlphaEnd = 255;
  std::uint8_t NightBoost = 0;

  // Images of the group from the handed table on; the index never passes it.
  std::int32_t ImageRoom = 0;
};
