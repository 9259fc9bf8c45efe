// The turrets and guns of the tanks: a fixed model copied from its table, no
// hit points, no collision, and at most one point kept current at any
// distance (the muzzle).
#pragma once

#include <cstdint>
#include <vector>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_models.h"
#include "Object/cub_obj_3d.h"

class CubTankPart_CL : public CubObj3d_CL {
 public:
  // kept_point -1: none. flat: every face in its palette colour.
  CubTankPart_CL(const CubPartModel& model, std::int32_t kept_point, bool flat);

  void BuildModel(std::uint8_t far_flag) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void DrawQuad(CubModelQuad* quad) override;

  const CubPartModel& Model;

 private:
  std::int32_t KeptPoint;
  bool Flat;
  std::vector<CubModelPoint> Points;
  std::vector<CubModelQuad> Quads;
};
