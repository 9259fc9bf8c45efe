// The unseen artillery of battle scenery. It keeps its place relative to the
// camera and fires a scenery shell for each message its object script sends.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubDummyBattery_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 33100;
  static constexpr std::int32_t kShell = 33003;
  static constexpr std::int32_t kImpactFlash = 33004;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void OnMessage(std::uint32_t message) override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t Offset[3] = {0, 0, 0};
};
