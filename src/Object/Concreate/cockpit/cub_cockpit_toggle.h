// A toggle switch lever; the scene turns it between 30300 (off) and 34300
// (on) about its first angle. The first one, the battery, glows in the dark.
#pragma once

#include <cstdint>

#include "Object/Concreate/cockpit/cub_cockpit_models.h"
#include "Object/cub_obj_3d.h"

class CubCockpitToggle_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 37511;
  static constexpr int kImagesPerSet = 5;

  void BuildModel(std::uint8_t far_flag) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void DrawQuad(CubModelQuad* quad) override;

  std::uint8_t LitInDark = 0;
  CubCockpitBody Body;
};
