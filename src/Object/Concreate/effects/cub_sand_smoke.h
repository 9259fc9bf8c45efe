// Drifting sand blown along by the wind, of a random life and size.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubSandSmoke_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 31021;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  // The sprite's growth; the object's model scale stays apart from it.
  double Scale = 0.0;
  double ScaleStep = 0.0;
  std::int32_t Spin = 0;
  std::int32_t Life = 0;
};
