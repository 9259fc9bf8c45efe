// The aircraft gun bullet: the fastest streak, fired in long bursts from the air.
#pragma once

#include <cstdint>

#include "Object/Concreate/weapons/cub_streak_bullet.h"
#include "Object/cub_obj_3d.h"

class CubBullet05_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 40005;
  static const CubStreakBullet::Rules kRules;

  CubBullet05_CL() {
    OwnerId = static_cast<std::int32_t>(0x80000000u);
    OwnerType = static_cast<std::int32_t>(0x80000000u);
  }
  void BuildModel(std::uint8_t /*far_flag*/) override {
    CubStreakBullet::BuildModel(this, kRules, &State);
  }
  std::uint8_t GetCollisionClass() override { return kCollisionProjectile; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override {
    CubStreakBullet::Init3d(this, kRules, &State, system, pose, angles, texture_table);
  }
  void Update() override { CubStreakBullet::Update(this, kRules, &State); }
  bool Collide(CubObjBase_CL* other) override {
    return CubStreakBullet::Collide(this, kRules, &State, other);
  }
  void DrawQuad(CubModelQuad* quad) override { CubStreakBullet::DrawQuad(this, kRules, quad); }
  CubBoundingBox GetBoundingBox() override;

  CubStreakBullet::State State;
};
