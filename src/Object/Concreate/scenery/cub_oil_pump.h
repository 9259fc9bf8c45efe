// The beam pump of the oil fields: a structure seen from far away, drawn
// from one model sheet; it takes no damage and never moves.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"

class CubOilPump_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 12036;

  CubOilPump_CL();
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  CubBoundingBox GetBoundingBox() override;
  void DrawQuad(CubModelQuad* quad) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

 private:
  CubScenery::CubSceneryLook Look;
};
