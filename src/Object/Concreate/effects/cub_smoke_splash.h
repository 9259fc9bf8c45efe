// A puff of smoke flat on the ground where debris lands.
#pragma once

#include <cstdint>

#include "Object/Concreate/effects/cub_effect_models.h"
#include "Object/cub_obj_3d.h"

// Age drives both the growth and the fade, so the class needs no state of its own beyond the mesh.
class CubSmokeSplash_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 31005;

  // The flag is ignored: near and far views share one shape.
  void BuildModel(std::uint8_t far_flag) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void Update() override;
  void DrawQuad(CubModelQuad* quad) override;
  std::int32_t GetTypeId() override { return kTypeId; }

 private:
  CubEffectMesh<4, 1> Mesh;
};
