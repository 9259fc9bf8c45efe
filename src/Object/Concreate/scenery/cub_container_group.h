// Five containers end to end, their side panels painted at random when the
// row is made (from the common table, so a replay paints them alike). Solid;
// its box turns with the row in steps of 90 degrees.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery_model.h"

class CubContainerGroup_CL final : public CubSceneryModel_CL {
 public:
  static constexpr std::int32_t kTypeId = 12062;
  static constexpr std::int32_t kPanels = 10;
  static constexpr std::int32_t kPanelTextures[5] = {1, 2, 6, 7, 9};

  CubContainerGroup_CL();
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  CubBoundingBox GetBoundingBox() override;
  void DrawQuad(CubModelQuad* quad) override { CubObj3d_CL::DrawQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
};
