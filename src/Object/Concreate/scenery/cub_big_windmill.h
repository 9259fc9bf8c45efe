// The wind-power tower: flat palette colours fading with distance, and a
// three-bladed rotor whose speed is drawn once at creation.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"

namespace CubBigWindmill {
// The tower's and the rotor's face drawing: flat colour, alpha by distance.
void DrawQuad(CubObj3d_CL* object, CubModelQuad* quad);
// Alpha of the flat colours at the drawing object's distance.
int AlphaAt(std::int32_t distance);
}  // namespace CubBigWindmill

class CubBigWindmill_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 31018;
  static constexpr std::int32_t kRotorPath = 1;

  CubBigWindmill_CL();
  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void DrawQuad(CubModelQuad* quad) override { CubBigWindmill::DrawQuad(this, quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  std::int32_t rotorSpeed = 0;

 private:
  CubScenery::CubSceneryLook Look;
};

class CubBigWindmillWing_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 50351;

  CubBigWindmillWing_CL();
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::int32_t GetTypeId() override { return kTypeId; }
  void DrawQuad(CubModelQuad* quad) override { CubBigWindmill::DrawQuad(this, quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

 private:
  CubScenery::CubSceneryLook Look;
};
