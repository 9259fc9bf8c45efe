// The enemy 2K22: a tracked anti-aircraft vehicle with twin guns that fire
// in turn, four guided missiles, a spinning radar and one pair of smoke
// charges for a skilled crew. At a reached stop point it halts and shoots.
#pragma once

#include <cstdint>

#include "Object/Concreate/tanks/cub_tank_hull.h"

class Cub2k22Body_CL : public CubTankHull_CL {
 public:
  static constexpr std::int32_t kTypeId = 50110;
  static constexpr std::int32_t kFastJet = 10001;

  Cub2k22Body_CL();
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  CubBoundingBox GetBoundingBox() override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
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
  std::int32_t GetSpeedCap() override;

  // The frames between shots at `skill` against anything but the fast jet.
  static std::int32_t GunDelay(std::int32_t skill);

  std::uint8_t GunSide = 0;  // 0: the gun at path 12 fires next, 1: the one at path 11
  std::uint8_t MissileHoldOff = 0;
  std::uint8_t MissilesLeft = 4;
  std::uint8_t SmokeCharges = 1;

 private:
  void SmokeCharge();
};
