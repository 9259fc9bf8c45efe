// The machine gun's smoke: eight frames blown forward from the muzzle.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubFireBulletMgSmoke_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 31020;
  static constexpr std::int32_t kLastImage = 7;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t ImageIndex = 0;
};
