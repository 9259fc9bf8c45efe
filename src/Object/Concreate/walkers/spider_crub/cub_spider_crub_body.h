// The SpiderCrub: a friendly computer-driven four-legged vehicle with a
// radar dish that turns without end, a turret head and a quick-firing gun.
// Its body is the unit and carries its own model; it runs faster on a
// priority route while the player drives the CCV Type-82.
#pragma once

#include <cstdint>

#include "Object/cub_game_object.h"

class CubSpiderCrubBody_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 5;
  static constexpr std::int32_t kPointCount = 75;
  static constexpr std::int32_t kQuadCount = 71;

  // ---- object base slots ----
  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return 1; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  CubBoundingBox GetBoundingBox() override;
  // A hit drops the target but does not turn it towards the attacker.
  void SetWaypointAhead(std::int32_t /*heading*/) override {}
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  // ---- driver hooks ----
  void UpdateStand(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                  std::int32_t owner_type) override;
  void FinishDying() override;
  void DyingStep(std::int32_t* dying_countdown) override;
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) override;
  void GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step, std::int32_t* yaw_step,
                    std::int32_t* up_limit, std::int32_t* down_limit,
                    std::int32_t* yaw_limit) override;
  bool Fire(CubAiSituation* sit, std::int32_t* fire_delay) override;
  void PhysicsStep(CubAiSituation* sit) override;
  void ReviewTactic(CubAiSituation* sit) override;
  std::int32_t GetSpeedCap() override { return 150 + RouteSpeedBonus; }

  // ---- fields ----
  CubModelPoint Points[kPointCount];
  CubModelQuad Quads[kQuadCount];
  std::int32_t RouteSpeedBonus = 0;  // 0..100, even

 private:
  void Loop(std::int32_t sound, std::uint32_t distance);
  void Stop(std::int32_t sound);
};
