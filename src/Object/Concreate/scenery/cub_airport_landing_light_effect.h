// The glow over a runway light: a picture added twice, drawn from far off.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubAirportLandingLightEffect_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 33103;
  // How far above its fitting a glow shines.
  static constexpr std::int32_t kGlowHeight = 200;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override { CubObjBillbord_CL::Update(); }
  void Draw() override;
  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
};
