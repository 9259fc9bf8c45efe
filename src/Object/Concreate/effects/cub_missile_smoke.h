// The smoke trail of a missile, left behind puff by puff.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubMissileSmoke_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 32005;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  // The sprite's size; the object's model scale stays apart from it.
  double Scale = 1.0;
  double ScaleStep = 0.0;
};
