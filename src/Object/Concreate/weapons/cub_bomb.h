// The free-falling bomb of the support flight: it noses down as it falls,
// passes through whatever stands on the ground and explodes on the ground.
#pragma once

#include <cstdint>

#include "Object/Concreate/weapons/cub_ordnance_models.h"
#include "Object/cub_obj_3d.h"

class CubBomb_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 40014;
  static constexpr std::int32_t kFallStep = 45;
  static constexpr std::int32_t kFallCap = 600;

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionProjectile; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  bool Collide(CubObjBase_CL* other) override;
  CubBoundingBox GetBoundingBox() override;
  void DrawQuad(CubModelQuad* quad) override { DrawFlatModelQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  std::int32_t FallSpeed = 0;
  std::int32_t ForwardSpeed = 0;

 private:
  CubOrdnanceModels::BombMesh mesh_;
};
