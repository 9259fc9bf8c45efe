// The enemy Autruche: an armless walker whose body carries two guns and two
// guided missiles, aimed with the whole body. It stands and walks only.
#pragma once

#include <cstdint>

#include "Object/cub_game_object.h"

class CubKervAutruche_CL : public CubGameObject_CL {
 public:
  // Unlike the machines before it, it names itself by the id it is made as,
  // not by the Panther's.
  static constexpr std::int32_t kTypeId = 50150;
  static constexpr std::int32_t kStandMotion = 300;  // also dying
  static constexpr std::int32_t kWalkMotion = 301;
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

  // ---- fields, in the order of the record ----
  std::uint8_t MissileReload = 0;  // counts successful Fire calls down to the next launch
  std::uint8_t MissileCount = 0;
  std::uint8_t MuzzleToggle = 0;   // 1: the next shell from point 20, 0: from point 62

 private:
  CubModelPoint Points[2];
};
