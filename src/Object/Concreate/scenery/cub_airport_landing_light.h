// A runway light fitting: a picture standing on the ground that turns
// against the camera's roll.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubAirportLandingLight_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 33102;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override { CubObjBillbord_CL::Update(); }
  void Draw() override;
  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
};
