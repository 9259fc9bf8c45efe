// The enemy Valiant: a humanoid walker that aims with its whole body, with a
// gun in the right arm (40) or a twin-barrelled heavy gun in the left (41).
// It has no countermeasures and no lean, walks and dashes in motions of its
// own and turns away from targets that come close.
#pragma once

#include <cstdint>

#include "Control/cub_machine_assembly.h"
#include "Object/cub_game_object.h"

class CubValiant_CL : public CubGameObject_CL, public CubMachineSettings_CL {
 public:
  static constexpr std::int32_t kTypeId = 40;
  static constexpr std::int32_t kHeavyGunId = 41;
  static constexpr std::uint32_t kHitPoints = 450;
  static constexpr std::int32_t kFireRange = 70000;
  static constexpr std::int32_t kWalkMotion = 902;
  static constexpr std::int32_t kDashMotion = 901;

  // ---- object base slots ----
  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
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
  std::int32_t GetSpeedCap() override;

  // ---- what the assemblies set ----
  void SetMachineFlag(CubMachineFlag flag) override;
  void SetSizeClass(std::uint8_t /*size_class*/) override {}

  // ---- fields, in the order of the record ----
  std::uint8_t HeavyGunFlag = 0;

 private:
  CubModelPoint Points[2];
};
