// The dust a braking machine throws up: an upright sheet that tips over and
// flies back along the ground past the machine as it fades.
#pragma once

#include <cstdint>

#include "Object/Concreate/effects/cub_effect_models.h"
#include "Object/cub_obj_3d.h"

class CubBrakeDirt_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 32015;

  void BuildModel(std::uint8_t far_flag) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void Update() override;
  void DrawQuad(CubModelQuad* quad) override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t Speed = 0;  // the braking machine's speed, set by the creator

 private:
  CubEffectMesh<4, 1> Mesh;
};
