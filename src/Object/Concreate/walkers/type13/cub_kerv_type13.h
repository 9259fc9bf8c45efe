// The friendly Type-13: a stocky walker of the player's squad with a rotary
// gun on its chest and eight guided missiles for far targets. On a priority
// route in a mission played with the command vehicle it walks faster and
// fights at full skill. Its parts hang on its joint tree.
#pragma once

#include <cstdint>

#include "Object/cub_game_object.h"

class CubKervType13_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 28;
  static constexpr std::uint32_t kHitPoints = 300;
  static constexpr std::int32_t kSpeedBonusMax = 50;
  static constexpr std::int32_t kMissiles = 8;
  static constexpr std::int32_t kMissileInterval = 45;
  static constexpr std::int32_t kSpinStep = 75;
  static constexpr std::int32_t kSpinMax = 4500;
  static constexpr std::int32_t kStandMotion = 700;  // also dying
  static constexpr std::int32_t kWalkMotion = 701;
  static constexpr std::uint32_t kBodyPath = 1;
  static constexpr std::uint32_t kGunPath = 13;
  static constexpr std::int32_t kMuzzlePoint = 52;
  static constexpr std::int32_t kSolePoint = 54;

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
  std::int32_t SpeedBonus = 0;
  std::int32_t MissilesLeft = 0;
  std::int32_t MissileCountdown = 0;
  // The first missile leaves from the right (+x); the sides alternate.
  std::int8_t LaunchSide = 1;
  std::uint8_t GunSpinOn = 0;
  std::int32_t GunSpinRate = 0;

 private:
  CubModelPoint Points[2];
};
