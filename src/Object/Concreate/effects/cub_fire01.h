// A burning fragment flung out of a destroyed machine: crossed flame
// ribbons that arc over and trail smoke puffs.
#pragma once

#include <cstdint>

#include "Object/Concreate/effects/cub_effect_models.h"
#include "Object/cub_obj_3d.h"

class CubFire01_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 33000;
  static constexpr std::int32_t kSlowest = 40;

  void BuildModel(std::uint8_t far_flag) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void Update() override;
  void Draw() override;
  void DrawQuad(CubModelQuad* quad) override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t Life = 0;
  std::int32_t Speed = 0;

 private:
  CubEffectMesh<10, 4> Mesh;
};
