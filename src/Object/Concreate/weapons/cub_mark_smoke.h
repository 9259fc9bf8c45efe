// The marker smoke grenade: it flies, bounces off what it meets, comes to rest
// on the ground, puffs marker smoke and calls one support shell onto itself.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubMarkSmoke_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 40018;
  static constexpr std::int32_t kSmokeFrames = 75;

  CubMarkSmoke_CL() {
    OwnerId = static_cast<std::int32_t>(0x80000000u);
    OwnerType = static_cast<std::int32_t>(0x80000000u);
    Parent = nullptr;
  }
  std::uint8_t GetCollisionClass() override { return kCollisionProjectile; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  bool Collide(CubObjBase_CL* other) override;
  void Draw() override;
  CubBoundingBox GetBoundingBox() override;

  std::int32_t VerticalSpeed = 0;  // positive = downwards
  std::int32_t ForwardSpeed = 1200;
  std::uint8_t Landed = 0;
  std::uint8_t Bounced = 0;
  std::int32_t LandCountdown = 0;
  std::int32_t ShooterId = 0;

 private:
  void CallSupport();
};
