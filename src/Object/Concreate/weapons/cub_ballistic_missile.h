// The artillery rocket of the launcher batteries: it climbs along its launch
// angles, tips over towards the ground and bursts with a blast range. A unit
// flown by the behaviour driver, which never has a target for it.
#pragma once

#include <cstdint>

#include "Object/Concreate/weapons/cub_ordnance_models.h"
#include "Object/cub_game_object.h"

class CubBallisticMissile_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 40013;
  static constexpr std::uint32_t kLife = 300;
  static constexpr std::uint32_t kTipOverAge = 30;
  static constexpr std::int32_t kSmokeDistance = 80000;

  void BuildModel(std::uint8_t far_flag) override;
  std::uint8_t GetCollisionClass() override { return kCollisionProjectile; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void Draw() override;
  bool Collide(CubObjBase_CL* other) override;
  CubBoundingBox GetBoundingBox() override;
  void DrawQuad(CubModelQuad* quad) override { DrawFlatModelQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  void ChooseTactic(CubAiSituation* sit, std::uint8_t* mode, std::int32_t* turn_limit) override;
  void GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step, std::int32_t* yaw_step,
                    std::int32_t* up_limit, std::int32_t* down_limit,
                    std::int32_t* yaw_limit) override;
  void PhysicsStep(CubAiSituation* /*sit*/) override { VerticalSpeed = 0; }

  CubPose TrailAnchor;
  std::int32_t TrailLife = 25;

 private:
  CubOrdnanceModels::MissileMesh mesh_;
};
