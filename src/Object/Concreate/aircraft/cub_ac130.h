// The V19E1 player's gunship (10004): two crossed picture panels that circle
// high over the map for the whole mission. Nothing damages or targets it; the
// marker smoke finds it by its object id and fires from where it is.
#pragma once

#include <cstdint>

#include "Object/cub_obj_3d.h"

class CubAc130_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 10004;
  static constexpr std::int32_t kTurn = 30;

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void Draw() override;
  void OnDestroyed(CubObjBase_CL* /*attacker*/) override { Remove(); }
  CubBoundingBox GetBoundingBox() override { return CubBoundingBox{}; }
  void DrawQuad(CubModelQuad* quad) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  CubModelPoint Points[8];
  CubModelQuad Quads[2];
  CubAngles SavedAngles;
  std::int32_t Speed = 1500;
};
