// The master caution lamp: lit, with a glow, while the scene raises it.
#pragma once

#include <cstdint>

#include "Object/Concreate/cockpit/cub_cockpit_models.h"
#include "Object/cub_obj_3d.h"

class CubCockpitMstCaution_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 37503;
  static constexpr int kImagesPerSet = 10;

  void BuildModel(std::uint8_t far_flag) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void Draw() override;
  void DrawQuad(CubModelQuad* quad) override;

  bool Lit() const;
  CubCockpitBody Body;
};
