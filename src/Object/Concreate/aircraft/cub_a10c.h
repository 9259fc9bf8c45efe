// The enemy ground-attack jet (22 "A10C"): follows its route low over the
// ground, makes strafing passes with three-round cannon bursts, breaks off and
// runs out before the next pass, drops flares at high skill, and when shot
// down rolls into a smoking dive until it hits the ground.
#pragma once

#include <cstdint>

#include "Object/Concreate/aircraft/cub_aircraft_models.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/cub_game_object.h"

class CubA10c_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 22;
  static constexpr std::int32_t kExhaustPlusX = 194;
  static constexpr std::int32_t kExhaustMinusX = 195;
  static constexpr std::int32_t kMuzzlePoint = 266;
  static constexpr std::uint8_t kBurstsPerRun = 20;
  static constexpr std::int32_t kBreakOffFrames = 75;
  // Its own three engine loops, requested while flying and stopped at the end.
  static const CubEngineLoop kEngineLoops[3];

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  CubBoundingBox GetBoundingBox() override;
  void SetWaypointAhead(std::int32_t /*heading*/) override {}
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  bool CanEngage(CubObjBase_CL* object) override;
  void EnterWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void DyingStep(std::int32_t* dying_countdown) override;
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) override;
  void GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step, std::int32_t* yaw_step,
                    std::int32_t* up_limit, std::int32_t* down_limit,
                    std::int32_t* yaw_limit) override;
  bool Fire(CubAiSituation* sit, std::int32_t* fire_delay) override;
  void PhysicsStep(CubAiSituation* /*sit*/) override {}
  void ReviewTactic(CubAiSituation* sit) override;
  void UpdatePosture(CubAiSituation* sit) override;

  CubAircraftMesh<267, 292> Mesh;
  std::uint8_t FlareCountdown = 0;
  std::uint8_t FlaresLeft = 5;
  std::uint8_t TerrainWarning = 0;
  std::uint8_t BurstCount = 0;
  std::int32_t PreviousBank = 0;
  std::int32_t BreakOffCountdown = 0;
  CubAngles PreviousAngles;

 private:
  void Exhaust();
  void DropFlare();
  // Past this distance from its first waypoint the jet turns back to its route.
  bool FartherFromRouteThan(std::int32_t distance) const;
};
