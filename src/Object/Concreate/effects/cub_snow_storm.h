// A big flurry of a snowstorm, driven past the player's machine.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

// Its sprite size is the base's `Scale`.
class CubSnowStorm_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 33005;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }
};
