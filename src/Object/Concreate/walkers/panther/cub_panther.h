// The enemy Panther: a squat humanoid walker with a machine gun in one hand
// and two guided missiles in the other, choosing between them on every shot.
// Plain (12) it walks and stands and carries a pair of smoke dischargers; the
// variant (16) also dashes and weaves and drops flares instead.
#pragma once

#include <cstdint>

#include "Control/cub_machine_assembly.h"
#include "Object/cub_game_object.h"

class CubPanther_CL : public CubGameObject_CL, public CubMachineSettings_CL {
 public:
  static constexpr std::int32_t kRootType = 50130;
  static constexpr std::int32_t kPlainId = 12;
  static constexpr std::int32_t kVariantId = 16;
  static constexpr std::uint32_t kHitPoints = 300;
  static constexpr std::int32_t kFireRange = 40000;

  // ---- object base slots ----
  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return VariantFlag ? kVariantId : kPlainId; }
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
  void ReviewTactic(CubAiSituation* sit) override;
  void UpdatePosture(CubAiSituation* sit) override;
  std::int32_t GetSpeedCap() override { return 300; }

  // ---- what the assemblies set ----
  void SetMachineFlag(CubMachineFlag flag) override;
  void SetSizeClass(std::uint8_t /*size_class*/) override {}

  // ---- fields, in the order of the record ----
  std::uint8_t MissileWait = 0;
  std::uint8_t MissileCount = 2;
  std::uint8_t SmokeChargePairs = 1;
  std::uint8_t FlareCount = 3;
  std::uint8_t FlareSequence = 0;
  std::int32_t TurnFollow = 0;
  std::uint32_t LeanCounter = 0;
  std::uint8_t VariantFlag = 0;

 private:
  CubModelPoint Points[2];
};
