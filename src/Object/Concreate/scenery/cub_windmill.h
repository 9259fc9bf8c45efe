// The small windmill: a square tower whose eight-bladed rotor turns on its
// front wall; shot, it throws the rotor off. The rotor is a joined part.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"

class CubWindmill_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 31017;
  static constexpr std::int32_t kRotorPath = 1;
  static constexpr std::int32_t kHitPoints = 50;
  static constexpr std::int32_t kFallFrames = 15;

  CubWindmill_CL();
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void OnDestroyed(CubObjBase_CL* attacker) override;
  CubBoundingBox GetBoundingBox() override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  std::int32_t fallCountdown = 0;
  std::int32_t fallSpeed = 0;

 private:
  CubScenery::CubSceneryLook Look;
};

class CubWindmillWing_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 50341;

  CubWindmillWing_CL();
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

 private:
  CubScenery::CubSceneryLook Look;
};
