// The friendly reconnaissance drone (factory type 33): flies its route at a
// steady speed, turns onto enemies and swings its camera onto them, never
// fires and is never targeted; it explodes wherever it meets the ground.
#pragma once

#include <cstdint>

#include "Object/cub_game_object.h"
#include "Object/cub_part_model.h"

class CubUavCam_CL;

class CubUavBody_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 33;
  static constexpr std::uint32_t kFireRange = 95200;

  ~CubUavBody_CL() override;

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  CubBoundingBox GetBoundingBox() override;
  void SetWaypointAhead(std::int32_t /*heading*/) override {}
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  void EnterWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void DyingStep(std::int32_t* dying_countdown) override;
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) override;
  void GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step, std::int32_t* yaw_step,
                    std::int32_t* up_limit, std::int32_t* down_limit,
                    std::int32_t* yaw_limit) override;
  bool Fire(CubAiSituation* /*sit*/, std::int32_t* /*fire_delay*/) override { return false; }
  void PhysicsStep(CubAiSituation* /*sit*/) override {}
  void ReviewTactic(CubAiSituation* sit) override;
  void UpdatePosture(CubAiSituation* sit) override;

  // The bank into the turn and the pitch limits.
  void Posture();
  // Removed where it meets the ground, in flames; at once without a ground.
  void GroundCheck();

  CubAngles PreviousAngles;
  std::int32_t TargetRoll = 0xFFFF;
  // Owned: freed with the drone.
  CubUavCam_CL* Camera = nullptr;

 private:
  CubModelPoint Points[45];
  CubModelQuad Quads[39];
};
