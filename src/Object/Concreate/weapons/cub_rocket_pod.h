// The unguided rocket of the rocket pods: straight along its launch angles,
// bursting with three nested blast ranges. A unit flown by the behaviour
// driver, which never has a target for it.
#pragma once

#include <cstdint>

#include "Object/Concreate/weapons/cub_ordnance_models.h"
#include "Object/cub_game_object.h"

class CubRocketPod_CL : public CubGameObject_CL {
 public:
  static constexpr std::int32_t kTypeId = 40022;
  static constexpr std::uint32_t kLife = 60;

  CubRocketPod_CL() {
    OwnerId = static_cast<std::int32_t>(0x80000000u);
    OwnerType = static_cast<std::int32_t>(0x80000000u);
  }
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

 private:
  CubOrdnanceModels::MissileMesh mesh_;
};
