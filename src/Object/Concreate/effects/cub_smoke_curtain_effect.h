// A small puff of a smoke screen that billows out and fades.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubSmokeCurtainEffect_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 32008;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t Velocity[3] = {0, 0, 0};
};
