// The smoke a gun's muzzle blows forward, slowing and spinning down.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubFireBulletSmoke_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 31010;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  // The sprite's size; the object's model scale stays apart from it.
  double Scale = 40.0;
};
