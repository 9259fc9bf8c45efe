// The smoke trail a decoy flare leaves as it falls.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubFlareSmoke_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 32004;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }
};
