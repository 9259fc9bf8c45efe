// The airport radar's antenna, joined on the housing's top and turned by it.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"

class CubAirportRadar_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 38;

  CubAirportRadar_CL();
  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override { CubObj3d_CL::Update(); }
  void DrawQuad(CubModelQuad* quad) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

 private:
  CubScenery::CubSceneryLook Look;
};
