// The An-225 (36, enemy): a giant transport crossing the map at 900 a frame.
// Its object script fires flare salvoes (ATAK 0), drops JagdPanthers running
// the object script of an ATAK of 800 or more, and drops any type by SPWN.
#pragma once

#include <cstdint>

#include "Object/Concreate/aircraft/cub_pass_jet.h"
#include "Object/Concreate/aircraft/cub_pass_models.h"

class CubAn225_CL : public CubPassJet_CL {
 public:
  static constexpr std::int32_t kTypeId = 36;
  static constexpr std::int32_t kDroppedWalker = 35;
  static constexpr std::uint32_t kFirstDropMessage = 800;
  static constexpr std::int32_t kExhausts[6] = {259, 221, 93, 40, 202, 172};
  static constexpr std::int32_t kFlarePoints[3] = {157, 73, 1};
  static constexpr CubEngineLoop kEngineLoops[3] = {
      {54, 0, 36000, 270000, 600},
      {55, 0, 10000, 270000, 800},
      {56, 18000, 8000, 270000, 900},
  };

  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void OnMessage(std::uint32_t message) override;
  void SpawnChild(std::int32_t type_id, std::int32_t scenario_number) override;
  void OnDestroyed(CubObjBase_CL* attacker) override;
  CubBoundingBox GetBoundingBox() override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  CubAircraftMesh<267, 210> Mesh;

 protected:
  std::int32_t CruiseStep() const override { return -900; }
  std::int32_t CruiseFloor() const override { return -900; }
  void FlyingStep() override;
  void FallingStep() override;
  void Crash() override;

 private:
  void FlareSalvo();
  void DropWalker(std::uint32_t script);
  // Made at the point the offset names in the transport's axes, 500 lower,
  // running the object script; a failed allocation ends the game.
  CubObjBase_CL* Drop(std::int32_t type_id, const CubPose& offset, std::int32_t script);
};
