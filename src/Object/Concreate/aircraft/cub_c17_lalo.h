// The low-altitude drop (8999): a C-17 that flies low at its target, and at
// arrival runs a fixed 60-frame sequence: flare salvoes, a Type-12 wingman
// dropped below and behind it, a turn for a point past a map corner and a
// climb; it leaves the map and removes itself. It heeds no message.
#pragma once

#include <cstdint>

#include "Object/Concreate/aircraft/cub_aircraft_models.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/cub_game_object.h"

class CubC17Lalo_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 8999;
  static constexpr std::int32_t kWingmanType = 9999;
  static constexpr std::int32_t kBorder = 1200000;
  static constexpr CubEngineLoop kEngineLoops[3] = {
      {54, 0, 36000, 270000, 255},
      {55, 0, 10000, 270000, 350},
      {56, 18000, 12000, 324000, 500},
  };
  // The stops sent on leaving the map keep a cone and volume per loop.
  static constexpr CubEngineLoop kLeavingStops[3] = {
      {54, 0, 36000, 0, 255},
      {55, 0, 14000, 0, 350},
      {56, 18000, 15000, 0, 500},
  };

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void OnMessage(std::uint32_t /*message*/) override {}
  CubBoundingBox GetBoundingBox() override;
  void SetWaypointAhead(std::int32_t /*heading*/) override {}
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }

  void EnterWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void FinishDying() override;
  void DyingStep(std::int32_t* dying_countdown) override;
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) override;
  void PhysicsStep(CubAiSituation* sit) override;
  void ReviewTactic(CubAiSituation* sit) override;

  void SetTargetObject(std::int32_t object_id);
  void SetTargetPoint(std::int32_t x, std::int32_t y, std::int32_t z);

  CubAircraftMesh<172, 186> Mesh;
  std::int32_t EnginesSilent = 0;
  CubAngles SavedAngles;
  std::int32_t DropCountdown = 0;
  std::int32_t ClimbOffset = 0;

 private:
  void DropStep();
  void ArrivalTest();
  void FlareSalvo();
  void DropWingman();
};
