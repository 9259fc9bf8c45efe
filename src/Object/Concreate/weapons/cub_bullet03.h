// The explosive bullet: a slow round that bursts on whatever it meets.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubBullet03_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 40002;
  // Per frame along its angles; the fall grows by a step per frame up to its
  // limit; it is gone after its life.
  static constexpr std::int32_t kSpeed = 2300;
  static constexpr std::int32_t kFallStep = 5;
  static constexpr std::int32_t kFallLimit = 100;
  static constexpr double kLifeFrames = 52.5;
  // Its burst hurts everything whose origin lies within the radius, its
  // launcher too.
  static constexpr std::int32_t kBlastDamage = 40;
  static constexpr std::int32_t kBlastRadius = 4000;

  CubBullet03_CL() {
    OwnerId = static_cast<std::int32_t>(0x80000000u);
    OwnerType = static_cast<std::int32_t>(0x80000000u);
  }
  std::uint8_t GetCollisionClass() override { return kCollisionProjectile; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  bool Collide(CubObjBase_CL* other) override;
  void Draw() override;
  CubBoundingBox GetBoundingBox() override;

  std::int32_t FallSpeed = 0;
  std::int32_t ExtraForward = 0;
  std::int32_t ExtraSide = 0;
};
