// The enemy JagdPanther: a walker that dashes and jumps on two burners, its
// wing unfolding in the air. It fires twin cannons (the variant a heavy gun)
// and, jumping at skill 10, rockets; it throws flares against homing missiles
// and dies in a fireball. Its body and limbs hang on its joint tree.
#pragma once

#include <cstdint>

#include "Control/cub_machine_assembly.h"
#include "Object/cub_game_object.h"

class CubJagdPanther_CL : public CubGameObject_CL, public CubMachineSettings_CL {
 public:
  static constexpr std::int32_t kRootType = 50320;
  static constexpr std::int32_t kTypeId = 35;
  static constexpr std::uint32_t kHitPoints = 300;

  // ---- object base slots ----
  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) override;
  CubBoundingBox GetBoundingBox() override;
  void SetWaypointAhead(std::int32_t heading) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  // ---- driver hooks ----
  void EnterStand(CubAiSituation* sit, std::int32_t* countdown) override;
  void EnterWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void EnterDash(CubAiSituation* sit, std::int32_t* countdown) override;
  void ExitDash(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateDash(CubAiSituation* sit, std::int32_t* countdown) override;
  void EnterJump(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateJump(CubAiSituation* sit, std::int32_t* countdown) override;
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
  void OnLanding() override;
  void ReviewTactic(CubAiSituation* sit) override;
  void UpdatePosture(CubAiSituation* sit) override;
  std::int32_t GetSpeedCap() override { return 350; }

  // ---- what the assemblies set ----
  void SetMachineFlag(CubMachineFlag flag) override;
  void SetSizeClass(std::uint8_t /*size_class*/) override {}

  // The wing and burner joints and the bank value; then, after the leg
  // poses, the burner level and the heat haze.
  void WingAndBurnerJoints();
  void BurnerLevelAndHaze();
  // The cannons' heat and cool-down, each frame.
  void CoolGuns();
  // Flares against a homing missile, or a jump without them.
  void Countermeasures();
  // The level the burners show now, 0 without a body.
  std::int32_t BurnerLevel() const;

  // ---- fields, in the order of the record ----
  std::uint8_t PursuitFlag = 0;
  std::uint8_t DecoyCount = 8;
  std::uint8_t FlareCountdown = 0;
  std::uint8_t RocketCount = 8;
  std::int32_t BankValue = 0;
  std::int32_t ThrustPause = 0;
  std::uint32_t GunHeat = 0;
  std::uint32_t GunCooldown = 0;
  std::uint8_t SteeringMemory = 0;
  std::uint8_t SteeringCountdown = 0;
  std::uint8_t JumpLockout = 0;
  std::uint8_t VariantFlag = 0;

 private:
  void ShockWaveAtGround(std::int32_t below);
  CubModelPoint Points[2];
};
