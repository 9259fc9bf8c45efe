// The friendly Korat: a missile carrier of the player's squad with four
// guided missiles in two launchers on its weapon arm and no other weapon.
// On a priority route in a mission played with the command vehicle it walks
// faster and fights at full skill; unarmed, it turns away from its target.
#pragma once

#include <cstdint>

#include "Object/cub_game_object.h"

class CubKervKorat_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 29;
  static constexpr std::uint32_t kHitPoints = 300;
  static constexpr std::int32_t kSpeedBonusMax = 50;
  static constexpr std::uint8_t kMissiles = 4;
  static constexpr std::uint32_t kBodyPath = 1;
  static constexpr std::uint32_t kWeaponArmPath = 11;
  static constexpr std::int32_t kSolePoint = 88;

  // ---- object base slots ----
  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void OnMessage(std::uint32_t message) override;
  CubBoundingBox GetBoundingBox() override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  // ---- driver hooks ----
  void EnterStand(CubAiSituation* sit, std::int32_t* countdown) override;
  void EnterWalk(CubAiSituation* sit, std::int32_t* countdown) override;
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
  std::int32_t GetSpeedCap() override { return 100 + SpeedBonus; }

  // ---- fields, in the order of the record ----
  std::uint8_t MissilesLeft = 0;
  std::int32_t SpeedBonus = 0;

 private:
  CubModelPoint Points[2];
};
