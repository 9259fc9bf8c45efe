// The shadow under a machine: a flat square on the ground below its owner's
// origin that fades out as the owner rises. The owner is found by its object
// id (the base's `OwnerId`, -1 once the owner is gone) every frame.
#pragma once

#include <cstdint>

#include "Object/Concreate/effects/cub_effect_models.h"
#include "Object/cub_obj_3d.h"

class CubShadow_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 30019;
  // From this height above the ground on, nothing is left of it.
  static constexpr std::int32_t kFadeHeight = 5000;

  void BuildModel(std::uint8_t far_flag) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void Update() override;
  void DrawQuad(CubModelQuad* quad) override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t Height = 0;  // the owner's height above the ground, 0 to 5000

 private:
  CubEffectMesh<9, 4> Mesh;
};
