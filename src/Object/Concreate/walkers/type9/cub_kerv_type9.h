// The friendly Type-9: a humanoid walker of the player's squad with one
// rifle. On a priority route in a mission played with the command vehicle it
// runs faster and fights at full skill; its rounds carry it as their owner, so
// its kills are its own. Its body and limbs hang on its joint tree.
#pragma once

#include <cstdint>

#include "Object/cub_game_object.h"

class CubKervType9_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 25;
  static constexpr std::uint32_t kHitPoints = 480;
  static constexpr std::int32_t kSpeedBonusMax = 50;

  // ---- object base slots ----
  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void OnMessage(std::uint32_t message) override;
  void TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) override;
  CubBoundingBox GetBoundingBox() override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  // ---- driver hooks ----
  void EnterStand(CubAiSituation* sit, std::int32_t* countdown) override;
  void EnterWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void EnterDash(CubAiSituation* sit, std::int32_t* countdown) override;
  void ExitDash(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateDash(CubAiSituation* sit, std::int32_t* countdown) override;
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
  void ReviewTactic(CubAiSituation* /*sit*/) override {}
  void UpdatePosture(CubAiSituation* sit) override;
  std::int32_t GetSpeedCap() override { return 250 + SpeedBonus; }

  // ---- fields, in the order of the record ----
  std::uint8_t SmokeChargePairs = 1;
  std::int32_t TurnFollow = 0;
  std::uint32_t LeanCounter = 0;
  std::int32_t SpeedBonus = 0;

 private:
  CubModelPoint Points[2];
};
