// The enemy Bmx: a gangly walker with a gun under its body, which it aims
// with the whole body. Unit 31 may also dash; unit 15 only walks.
#pragma once

#include <cstdint>

#include "Object/cub_game_object.h"

class CubKervBmx_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 50190;
  static constexpr std::int32_t kStandMotion = 1;
  static constexpr std::int32_t kWalkMotion = 401;
  static constexpr std::int32_t kDashMotion = 402;
  static constexpr std::int32_t kFireRange = 40000;

  // ---- object base slots ----
  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return kTypeId; }
  CubBoundingBox GetBoundingBox() override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  // ---- driver hooks ----
  void EnterStand(CubAiSituation* sit, std::int32_t* countdown) override;
  void EnterWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void EnterDash(CubAiSituation* sit, std::int32_t* countdown) override;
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
  std::int32_t GetSpeedCap() override;

 private:
  // Walk and dash: speed up to the cap, keep moving while engaged or on a
  // route, dust every dust_every motion frames at dust_at, a footstep each 15.
  void Stride(CubAiSituation* sit, std::int32_t* countdown, std::int32_t step, std::int32_t cap,
              std::uint32_t dust_every, std::uint32_t dust_at);

  CubModelPoint Points[2];
};
