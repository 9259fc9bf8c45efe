// A multi-function display: a bezel round its 400 x 400 screen with twenty
// option-select buttons. The scene numbers the two it finds and drives them.
#pragma once

#include <cstdint>

#include "Object/Concreate/cockpit/cub_cockpit_models.h"
#include "Object/cub_obj_3d.h"

class CubCockpitMfd_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 37501;
  static constexpr int kImagesPerSet = 32;

  void BuildModel(std::uint8_t far_flag) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void DrawQuad(CubModelQuad* quad) override;

  std::uint8_t MfdNumber = 0;  // 0 MFD1, 1 MFD2
  CubCockpitBody Body;
};
