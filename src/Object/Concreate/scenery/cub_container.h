// Freight containers, the prefabricated hut and the market stalls: one
// open-bottomed box, each id with its own sheet and scale. It stops machines
// and shots, takes no damage and never moves.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"

class CubContainer_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 12031;

  CubContainer_CL();
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  CubBoundingBox GetBoundingBox() override;
  void DrawQuad(CubModelQuad* quad) override { CubObj3d_CL::DrawQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

 private:
  CubScenery::CubSceneryLook Look;
};
