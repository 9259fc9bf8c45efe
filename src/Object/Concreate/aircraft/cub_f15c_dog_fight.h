// The computer's jet fighter (9990 enemy "F15C", 9991 friendly "F15J"): holds
// its height band, looks ahead for terrain and buildings, turns and climbs to
// fight aircraft, breaks from head-on passes, fires its cannon close in and
// homing missiles far out, drops flares against missiles, banks with wing-tip
// trails and crashes in flames. In the ending it is scenery its script moves.
#pragma once

#include <cstdint>

#include "Object/Concreate/aircraft/cub_aircraft_models.h"
#include "Object/cub_game_object.h"

class CubF15cDogFight_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 9990;
  static constexpr std::int32_t kFriendlyId = 9991;
  static constexpr std::int32_t kMissileRange = 112000;
  static constexpr std::int32_t kMapReach = 460800;

  void BuildModel(std::uint8_t far_flag) override;
  void OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  CubBoundingBox GetBoundingBox() override;
  void SetWaypointAhead(std::int32_t /*heading*/) override {}
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }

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
  void PhysicsStep(CubAiSituation* sit) override;
  void ReviewTactic(CubAiSituation* sit) override;
  void UpdatePosture(CubAiSituation* sit) override;

  // The y of the fighter's level: eight levels spread by object id.
  std::int32_t CruiseY() const { return -20000 - 3000 * (ObjectId % 8); }

  CubAircraftMesh<137, 152> Mesh;
  std::uint8_t FlareCountdown = 0;
  std::uint8_t FlaresLeft = 9;
  std::uint8_t MissileReload = 0;
  std::uint8_t MissilesLeft = 4;
  std::uint8_t GunHeat = 0;
  std::uint8_t GunCooldown = 0;
  std::uint8_t NearGround = 0;
  std::uint8_t AboveCeiling = 0;
  std::uint8_t AvoidCountdown = 0;
  std::uint8_t PullUpCountdown = 0;
  std::uint8_t ReversalCountdown = 0;
  std::uint8_t BreakCountdown = 0;
  std::uint8_t RecoveryCountdown = 0;
  std::uint8_t OutpacingTarget = 0;
  std::int32_t PreviousBankTarget = 0;
  std::int32_t Drag = 0;
  std::int32_t TopSpeed = 3000;
  std::int32_t Thrust = 15;
  std::int32_t TurnLimit = 200;
  CubAngles SavedAngles;
  CubPose TrailPointPlusX;
  CubPose TrailPointMinusX;

 private:
  // Frozen by message 100, or part of the ending's show.
  bool Idle() const;
  // Steps 13 to 18 of the review: the pitch for the height band and the fight.
  void ReviewPitch(CubAiSituation* sit, std::int32_t* pitch, std::int32_t h, std::int32_t ha);
  void DropFlares();
};
