// A curved wing of an earth bank, placed by the middle's joint tree; shots
// and machines pass through it.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"

class CubEarthwork02_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 50161;

  CubEarthwork02_CL();
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::int32_t GetTypeId() override { return kTypeId; }
  void DrawQuad(CubModelQuad* quad) override { CubObj3d_CL::DrawQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

 private:
  CubScenery::CubSceneryLook Look;
};
