// A fading straight piece of a smoke or vapour trail. Its creator makes one
// every frame at its position, points it back at where it was and lets it
// fade over `Life` frames.
#pragma once

#include <cstdint>

#include "Object/Concreate/effects/cub_effect_models.h"
#include "Object/cub_obj_3d.h"

class CubTraceLine_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 31008;

  void BuildModel(std::uint8_t far_flag) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void Update() override;
  void DrawQuad(CubModelQuad* quad) override;
  std::int32_t GetTypeId() override { return kTypeId; }

  // Points the segment from its position to the target and answers its length.
  std::int32_t SetEnds(CubPose target);
  void SetLife(std::int32_t frames) { Life = frames; }

  std::int32_t Life = 16;
  std::int32_t Length = 0;

 private:
  CubEffectMesh<8, 2> Mesh;
};
