// The drone's camera: a single point under the fuselage that the behaviour
// driver aims and the remote view looks along. The drone owns it; it is in
// no list of the object manager.
#pragma once

#include <cstdint>

#include "Object/cub_obj_3d.h"

class CubUavCam_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 50310;

  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void DrawQuad(CubModelQuad* /*quad*/) override {}

 private:
  CubModelPoint Point;
};
