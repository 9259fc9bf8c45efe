// The JH-7 (10001, friendly): a scripted pass at 750 a frame that, with its
// object script done, climbs back to the height over the ground it was made
// at. Its losses are counted for the mission that escorts it.
#pragma once

#include <cstdint>

#include "Object/Concreate/aircraft/cub_pass_models.h"
#include "Object/Concreate/aircraft/cub_pass_jet.h"

class CubJh7_CL : public CubPassJet_CL {
 public:
  static constexpr std::int32_t kTypeId = 10001;
  static constexpr std::int32_t kExhausts[2] = {97, 98};
  static constexpr CubEngineLoop kEngineLoops[3] = {
      {51, 0, 12000, 100000, 100},
      {52, 0, 9000, 180000, 255},
      {53, 18000, 9000, 180000, 400},
  };

  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void OnMessage(std::uint32_t message) override;
  void OnDestroyed(CubObjBase_CL* attacker) override;
  CubBoundingBox GetBoundingBox() override { return JetBoundingBox(); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  CubAircraftMesh<107, 101> Mesh;
  std::int32_t KeepHeight = 0;

 protected:
  std::int32_t CruiseStep() const override { return -750; }
  std::int32_t CruiseFloor() const override { return -750; }
  void FlyingStep() override;
  void FallingStep() override { JetFallingStep(); }
  void Crash() override { JetCrash(kEngineLoops); }
  void AfterScript() override;
};
