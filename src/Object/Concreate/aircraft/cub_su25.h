// The Su-25 (10000, enemy): a scripted pass at 1200 a frame; its object
// script drops flares and fires rockets at the belly. Off the map it turns
// back towards a point ahead of the player.
#pragma once

#include <cstdint>

#include "Object/Concreate/aircraft/cub_pass_models.h"
#include "Object/Concreate/aircraft/cub_pass_jet.h"

class CubSu25_CL : public CubPassJet_CL {
 public:
  static constexpr std::int32_t kTypeId = 10000;
  static constexpr std::int32_t kExhausts[2] = {41, 42};
  static constexpr CubEngineLoop kEngineLoops[3] = {
      {51, 0, 8000, 100000, 200},
      {52, 0, 7000, 180000, 255},
      {53, 18000, 11000, 180000, 500},
  };

  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void OnMessage(std::uint32_t message) override;
  void OnDestroyed(CubObjBase_CL* attacker) override;
  CubBoundingBox GetBoundingBox() override { return JetBoundingBox(); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  CubAircraftMesh<77, 69> Mesh;

 protected:
  std::int32_t CruiseStep() const override { return -800; }
  std::int32_t CruiseFloor() const override { return -1200; }
  void FlyingStep() override;
  void FallingStep() override { JetFallingStep(); }
  void Crash() override { JetCrash(kEngineLoops); }
  void AfterScript() override;
};
