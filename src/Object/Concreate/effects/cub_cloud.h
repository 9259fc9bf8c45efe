// A cloud sprite drifting over a wrap-around field 1400000 wide. Day,
// night and evening clouds differ by drift, opacity and light.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

// Its sprite size is the base's `Scale`.
class CubCloud_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 34000;
  static constexpr std::int32_t kFieldHalf = 700000;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t ImageIndex = 0;  // set by the factory from the type id
  std::uint8_t NightCloud = 0;
  std::uint8_t EveningCloud = 0;
};
