// The coloured marker smoke, drifting with the wind.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubMarkSmokeEffect_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 32016;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  // The x, y and z step that each Update adds to the position, drawn at random once in
  // InitBillboard and then held; zero until then.
  std::int32_t Velocity[3] = {0, 0, 0};
};
