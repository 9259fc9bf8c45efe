// What every part of a computer-driven walker is: a fixed model copied from
// its table, no hit points, at most one point of its own kept current at any
// distance, and a far rebuild that writes only the points kept current.
// Some machines' parts write their points straight in instead, far or near,
// and take their limbs along when destroyed.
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
  void OnDestroyed(CubObjBase_CL* attacker) override;

  const CubPartModel& Model;

 protected:
  // Parts that ignore the far flag and always write every point.
  bool FullBuildsOnly = false;
  // Writes only x, y, z of every point, far or near; the projected words of
  // the last frame stay.
  bool DirectWrite = false;
  // Destroyed, it takes the parts joined below it along.
  bool RemovesOnDestroyed = false;

 private:
  std::int32_t TypeId;
  std::int32_t KeptPoint;
  std::vector<CubModelPoint> Points;
  std::vector<CubModelQuad> Quads;
};
