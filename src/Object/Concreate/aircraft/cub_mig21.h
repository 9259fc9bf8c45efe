// The enemy fighter (9989 "MIG21"): hunts aircraft only at its own height
// level, keeps clear of the ground and of tall structures ahead, chases with
// lead pursuit, fires homing missiles far out and its cannon close in, breaks,
// extends and turns back by its own rules, and banks with wing-tip trails.
// Shot down it rolls into a smoking dive; terrain or a structure ends it.
#pragma once

#include <cstdint>

#include "Object/Concreate/aircraft/cub_aircraft_models.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/cub_game_object.h"

class CubMig21_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 9989;
  static constexpr std::int32_t kMuzzlePoint = 1;
  static constexpr std::int32_t kRearSound = 53;
  static constexpr std::int32_t kMissileRange = 112000;
  static constexpr std::int32_t kMinimumSpeed = 1400;

  void BuildModel(std::uint8_t far_flag) override;
  void OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) override;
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
  void PhysicsStep(CubAiSituation* sit) override;
  void ReviewTactic(CubAiSituation* sit) override;
  void UpdatePosture(CubAiSituation* sit) override;

  // The y of the fighter's level: eight levels spread by object id.
  std::int32_t BandY() const { return -18000 - 3000 * (ObjectId % 8); }

  CubAircraftMesh<117, 104> Mesh;
  std::uint8_t MissileCooldown = 0;
  std::uint8_t MissilesLeft = 4;
  std::uint8_t GunHeat = 0;
  std::uint8_t GunCooldown = 0;
  std::uint8_t TooLow = 0;
  std::uint8_t AboveCeiling = 0;
  std::uint8_t AvoidCountdown = 0;
  std::uint8_t ClimbCountdown = 0;
  std::uint8_t ExtendCountdown = 0;
  std::uint8_t BreakCountdown = 0;
  std::uint8_t TurnFreezeCountdown = 0;
  std::uint8_t ZoomClimb = 0;
  std::int32_t PreviousBank = 0;
  std::int32_t Drag = 0;
  std::int32_t TopSpeed = 2200;
  std::int32_t Acceleration = 15;
  std::int32_t TurnLimit = 180;
  CubAngles PreviousAngles;
  CubPose TrailEndPlusX;
  CubPose TrailEndMinusX;

 private:
  bool InEnding() const;
  // The height band and pursuit rules; the first that applies.
  void PitchRules(CubAiSituation* sit, std::int32_t* pitch, std::int32_t alt_now,
                  std::int32_t alt_ahead);
};
