// The enemy M16: a humanoid walker with one hand gun. Plain (18) it walks and
// stands and carries a pair of smoke dischargers; the variant (19) also
// dashes and weaves, drops flares instead and stops dashing behind a target
// that shows it its back. Its body and limbs hang on its joint tree.
#pragma once

#include <cstdint>

#include "Control/cub_machine_assembly.h"
#include "Object/cub_game_object.h"

class CubKervM16_CL : public CubGameObject_CL, public CubMachineSettings_CL {
 public:
  static constexpr std::int32_t kRootType = 50210;
  static constexpr std::int32_t kPlainId = 18;
  static constexpr std::int32_t kVariantId = 19;
  static constexpr std::uint32_t kHitPoints = 225;
  static constexpr std::uint8_t kFlares = 5;

  // ---- object base slots ----
  void BuildModel(std::uint8_t far_flag) override;                          // 1
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }      // 6
  std::int32_t GetTypeId() override { return VariantFlag ? kVariantId : kPlainId; }  // 7
  void Update() override;                                                   // 8
  void TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) override;  // 17
  CubBoundingBox GetBoundingBox() override;                                 // 27
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                           // 46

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
  std::int32_t GetSpeedCap() override;

  // ---- what the assemblies set ----
  void SetMachineFlag(CubMachineFlag flag) override;
  void SetSizeClass(std::uint8_t /*size_class*/) override {}

  // ---- fields, in the order of the record ----
  std::uint8_t SmokeChargePairs = 1;
  std::uint8_t FlareCount = kFlares;
  std::uint8_t FlareSequence = 0;
  std::int32_t TurnFollow = 0;
  std::uint32_t LeanCounter = 0;
  std::uint8_t VariantFlag = 0;

 private:
  CubModelPoint Points[2];
};
