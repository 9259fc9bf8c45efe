// The scripted F-2 (9993): an unarmed, counted friendly aircraft that flies its
// route, climbs to the cruise level its script raises, speeds up on command,
// banks with wing-tip trails and can set off the distant blast. It lends its
// model, type id, steering, crash and the F-2 frame routines to the support F-2.
#pragma once

#include <cstdint>

#include "Object/Concreate/aircraft/cub_aircraft_models.h"
#include "Object/cub_game_object.h"

class CubF2_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 9993;
  static constexpr std::int32_t kExhaustPoint = 78;
  // Where message 4 sets off the blast, wherever the aircraft is.
  static constexpr CubPose kBlastPoint{200000, -25000, 200000};

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void OnMessage(std::uint32_t message) override;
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

  // ---- what both F-2 classes run ----
  // The settings of both F-2s after the base initialisation.
  static void InitF2(CubGameObject_CL* f2);
  // Exhaust shimmer every third frame of age at the exhaust point.
  static void Exhaust(CubGameObject_CL* f2);
  // The bank into the turn since `saved`, with trails from the tips when hard.
  static void BankAndTrails(CubGameObject_CL* f2, const CubAngles& saved, std::int32_t tip_x,
                            std::int32_t tip_z, CubPose* kept_plus_x, CubPose* kept_minus_x);
  // The smaller explosion of a hit F-2, without a kill report.
  static void DyingBurst(CubGameObject_CL* f2);
  // The very large explosion at the blast point.
  static void DistantBlast(CubGameObject_CL* f2);

  CubAircraftMesh<86, 97> Mesh;
  std::int32_t EnginesSilent = 0;
  std::int32_t CruiseLevel = 0;
  CubAngles SavedAngles;
  CubPose TrailPointPlusX;
  CubPose TrailPointMinusX;
};
