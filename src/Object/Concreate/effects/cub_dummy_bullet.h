// A shell of the scenery battery: it only flies, straight, and hits nothing.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubDummyBullet_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 33003;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }
};
