// The enemy Elephant: a heavy four-legged body that is itself the unit and
// carries its own model. Beyond 40000 it launches its two guided missiles,
// one per reload period; its heavy cannon fills the gaps and takes over
// once they are spent. Within 50000 it keeps its target to one side.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_body_model.h"
#include "Object/cub_game_object.h"

class CubKervElephantBody_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 30;
  static constexpr std::uint32_t kHitPoints = 900;
  static constexpr std::uint32_t kHeadPath = 1, kGunPath = 11;
  static constexpr std::uint32_t kFrontFootPath = 211, kRearFootPath = 411;
  static constexpr std::int32_t kLaunchPoint = 61, kMuzzlePoint = 26;
  static constexpr std::int32_t kFrontSole = 50, kRearSole = 35;
  static constexpr std::int32_t kMotionStand = 800, kMotionWalk = 801;

  CubKervElephantBody_CL();

  // ---- object base slots ----
  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  CubBoundingBox GetBoundingBox() override;
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }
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

  std::uint8_t MissilesLeft = 2;
  std::uint8_t MissileReload = 0;

 private:
  CubObjBase_CL* PartAt(std::uint32_t path) const;
  void StartMotion(std::int32_t number);
  CubWalkerBodyModel Model;
};
