// The support F-2 (9992): flies one strike at its target over the terrain,
// bombs when the distance left matches its height, pops flares as it pulls
// away, turns for a point far outside the map, climbs and leaves. It never
// fights and heeds no message.
#pragma once

#include <cstdint>

#include "Object/Concreate/aircraft/cub_aircraft_models.h"
#include "Object/cub_game_object.h"

class CubF2Support_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kBorder = 1200000;

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override;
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

  CubAircraftMesh<86, 97> Mesh;
  std::int32_t EnginesSilent = 0;
  CubAngles SavedAngles;
  CubPose TrailPointPlusX;
  CubPose TrailPointMinusX;
  std::int32_t TargetObjectId = 0;
  std::int32_t StrikeCountdown = 0;
  std::int32_t ClimbOffset = 0;

  // Steps of the frame: the strike countdown's events; the release and the
  // tracking of a moving target.
  void StrikeStep();
  void ReleaseAndTrack();
};
