// What every part of a computer-driven walker is: a fixed model copied from
// its table, no hit points, at most one point of its own kept current at any
// distance, and a far rebuild that writes only the points kept current.
#pragma once

#include <cstdint>
#include <vector>

#include "Object/cub_obj_3d.h"
#include "Object/cub_part_model.h"

class CubWalkerPart_CL : public CubObj3d_CL {
 public:
  // kept_point: the point the part keeps current itself (-1: none).
  CubWalkerPart_CL(const CubPartModel& model, std::int32_t type_id, std::int32_t kept_point);

  void BuildModel(std::uint8_t partial) override;
  std::int32_t GetTypeId() override { return TypeId; }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }

  const CubPartModel& Model;

 protected:
  // Parts that ignore the far flag and always write every point.
  bool FullBuildsOnly = false;

 private:
  std::int32_t TypeId;
  std::int32_t KeptPoint;
  std::vector<CubModelPoint> Points;
  std::vector<CubModelQuad> Quads;
};
