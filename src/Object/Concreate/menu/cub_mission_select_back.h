// The backdrop of the mission select: a large textured sphere around the
// camera that the scene keeps turning.
#pragma once

#include <cstdint>

#include "Object/cub_obj_3d.h"

class CubMissionSelectBack_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 30997;
  static constexpr int kPoints = 86;
  static constexpr int kQuads = 96;

  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  // Textured quads as the base draws them; the flat ones in their palette colour.
  void DrawQuad(CubModelQuad* quad) override;

  CubModelPoint Points[kPoints];
  CubModelQuad Quads[kQuads];
};
