// An unseen emitter of blowing sand that follows the camera.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubSandSmokeSource_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 31022;
  static constexpr std::int32_t kSandSmoke = 31021;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t Timer = 0;
};
