// The mission background: a ring of 12 panels of two rows, above and below the
// horizon line, at the distance of the terrain's horizon point. It stays
// with the camera; a darkening background goes dark in a bright flash.
#pragma once

#include <cstdint>

#include "Object/cub_obj_3d.h"

class CubBackGround_CL : public CubObj3d_CL {
 public:
  static constexpr int kPanels = 12;
  static constexpr std::int32_t kTypeId = 39999;

  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  // The ring stands on the camera, so its origin is never in front of it;
  // its panels are culled one by one instead.
  bool OriginShown() override { return true; }
  void Update() override;
  void DrawQuad(CubModelQuad* quad) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  // ---- fields ----
  CubPose StartPose;
  CubModelPoint Points[3 * kPanels];
  CubModelQuad Quads[2 * kPanels];  // the upper row, then the lower
  std::uint8_t PanelTable[kPanels] = {};
  std::uint8_t DarkeningFlag = 0;
};
