// A lasting puff of a smoke screen; near the camera it seeds smaller ones.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubSmokeCurtainSmoke_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 32007;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  static constexpr std::uint32_t kLife = 600;
  std::int32_t Velocity[3] = {0, 0, 0};
};
