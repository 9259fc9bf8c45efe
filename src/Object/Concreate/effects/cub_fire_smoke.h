// The column of smoke above a lasting fire: it rises and circles as it drifts.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubFireSmoke_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 32003;
  static constexpr std::uint32_t kLife = 180;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  // The centre the puff circles round, carried off by the wind.
  std::int32_t DriftX = 0;
  std::int32_t DriftZ = 0;
};
