// The dust a machine kicks up: six frames laid on the ground.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubDirtySmoke_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 31006;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t Spin = 0;
};
