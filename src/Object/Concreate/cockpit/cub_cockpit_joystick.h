// A stick grip: one flat picture standing on its origin.
#pragma once

#include <cstdint>

#include "Object/Concreate/cockpit/cub_cockpit_models.h"
#include "Object/cub_obj_3d.h"

// Declares a stick grip whose Body owns the points and faces. The 3D base reaches model data
// through raw pointers, so that storage is kept as a member and lasts as long as the object.
class CubCockpitJoystick_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 37510;
  static constexpr int kImagesPerSet = 3;

  void BuildModel(std::uint8_t far_flag) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void DrawQuad(CubModelQuad* quad) override;

  CubCockpitBody Body;
};
