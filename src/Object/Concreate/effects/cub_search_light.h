// The beam of a helicopter's search light, a part of its joint tree, with
// a glare that grows as the beam turns towards the camera.
#pragma once

#include <cstdint>

#include "Object/Concreate/effects/cub_effect_models.h"
#include "Object/cub_obj_3d.h"

class CubSearchLight_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 30020;

  void BuildModel(std::uint8_t far_flag) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void Draw() override;
  void DrawQuad(CubModelQuad* quad) override;
  std::int32_t GetTypeId() override { return kTypeId; }

  // The glare's sprite scale for the camera where it is now.
  double GlareSize();

 private:
  CubEffectMesh<16, 8> Mesh;
};
