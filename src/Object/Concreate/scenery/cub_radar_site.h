// The radar site: a radome on a square base for either side, a unit that
// never moves or fires, keeps its base on the terrain and, destroyed,
// collapses into the big crash of the transports.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"
#include "Object/cub_game_object.h"

class CubRadarSite_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 32;
  static constexpr std::int32_t kHitPoints = 4500;
  // The base's underside (157 at scale 40) stands 1 above the terrain.
  static constexpr std::int32_t kGroundOffset = 6281;
  static constexpr std::int32_t kDyingFrames = 5;

  CubRadarSite_CL();
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  CubBoundingBox GetBoundingBox() override;
  void SetWaypointAhead(std::int32_t /*heading*/) override {}
  void DrawQuad(CubModelQuad* quad) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void FinishDying() override;
  void DyingStep(std::int32_t* dying_countdown) override;
  // Held where its update puts it: no gravity between two holds.
  void PhysicsStep(CubAiSituation* /*sit*/) override { VerticalSpeed = 0; }

 private:
  void HoldOnGround();

  CubScenery::CubSceneryLook Look;
};
