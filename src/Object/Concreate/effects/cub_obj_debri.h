// A dark piece thrown out by an explosion: it tumbles, falls, and where it
// lands leaves a smoke splash and a puff.
#pragma once

#include <cstdint>

#include "Object/Concreate/effects/cub_effect_models.h"
#include "Object/cub_obj_3d.h"

class CubObjDebri_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 31004;
  static constexpr std::int32_t kFastestFall = 350;
  // Without a ground to land on, a piece falls this many frames and is gone.
  static constexpr std::uint32_t kFallWithoutGround = 90;

  void BuildModel(std::uint8_t far_flag) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void Update() override;
  void Draw() override;
  void DrawQuad(CubModelQuad* quad) override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t Velocity[3] = {};
  std::int32_t Spin[3] = {};  // pitch, heading, roll
  double GlowSize = 0.5;
  std::int32_t GlowLife = 0;

 private:
  void Land();

  CubEffectMesh<3, 1> Mesh;
};
