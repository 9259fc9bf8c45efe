// What the Type-12's part classes share: a fixed model copied from its table,
// no hit points, and one point kept current at any distance where the part
// has one.
#pragma once

#include <cstdint>
#include <vector>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_models.h"
#include "Object/cub_obj_3d.h"

class CubKervZuzi12Part_CL : public CubObj3d_CL {
 public:
  CubKervZuzi12Part_CL(const CubPartModel& model, std::int32_t kept_point);

  void BuildModel(std::uint8_t far_flag) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }

  const CubPartModel& Model;

 private:
  std::int32_t KeptPoint;
  std::vector<CubModelPoint> Points;
  std::vector<CubModelQuad> Quads;
};
