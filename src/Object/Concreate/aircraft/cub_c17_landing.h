// The C-17 parked on an airfield (9994): it taxis along its route at 80 a
// frame until message 0 clears it for take-off; then it runs up to 900,
// lifts its nose past 650 and climbs away, ramming what stands in its way.
#pragma once

#include <cstdint>

#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/aircraft/cub_pass_models.h"
#include "Object/cub_game_object.h"

class CubC17Landing_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 9994;
  static constexpr std::uint32_t kTakeOffMessage = 0;

  void BuildModel(std::uint8_t far_flag) override;
  void OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) override;
  bool Collide(CubObjBase_CL* other) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void OnMessage(std::uint32_t message) override;
  CubBoundingBox GetBoundingBox() override;
  void SetWaypointAhead(std::int32_t /*heading*/) override {}
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  void EnterWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void FinishDying() override;
  void DyingStep(std::int32_t* dying_countdown) override;
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) override;
  void PhysicsStep(CubAiSituation* sit) override;

  CubAircraftMesh<268, 252> Mesh;
  std::int32_t Dead = 0;
  std::uint8_t Cleared = 0;
  std::uint8_t ClearanceCounter = 0;

  // The three engine loops as the clearance counter and the speed now give them.
  void EngineLevels(CubEngineLoop (&loops)[3]) const;

 private:
  bool Halted();
  // Set while its own Collide runs: only a push that moved it is undone.
  bool Pushing = false;
  void EngineSounds();
};
