// The airport radar's housing: a friendly unit that never moves or fires,
// turns its antenna while no scenario command holds it and sounds its radar.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"
#include "Object/cub_game_object.h"

class CubAirportRadarBody_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 50370;
  static constexpr std::int32_t kAntennaPath = 1;
  static constexpr std::int32_t kAntennaPoint = 68;
  static constexpr std::int32_t kHitPoints = 150;
  static constexpr std::int32_t kSpinPerFrame = 1000;
  static constexpr std::int32_t kRadarSound = 67;
  static constexpr std::uint32_t kRadarReach = 25000;
  static constexpr std::int32_t kDyingFrames = 7;

  CubAirportRadarBody_CL();
  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  CubBoundingBox GetBoundingBox() override;
  void SetWaypointAhead(std::int32_t /*heading*/) override {}
  void DrawQuad(CubModelQuad* quad) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void UpdateStand(CubAiSituation* sit, std::int32_t* countdown) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void FinishDying() override;
  void DyingStep(std::int32_t* dying_countdown) override;
  void PhysicsStep(CubAiSituation* sit) override;

 private:
  void Sound(std::int32_t sound, std::uint32_t mode, const CubPose& at, std::uint32_t reach,
             std::uint32_t volume);

  CubScenery::CubSceneryLook Look;
};

// The model draw of both radar classes: textured, with the green FLIR pass first.
void CubAirportRadarDrawQuad(CubObj3d_CL* object, CubModelQuad* quad);
