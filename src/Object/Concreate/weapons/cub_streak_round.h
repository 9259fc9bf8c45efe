// The object body every streak round shares; each round is this body with its
// own rules (`Round::kRules`) and type id.
#pragma once

#include <cstdint>

#include "Object/Concreate/weapons/cub_bullet_support.h"
#include "Object/Concreate/weapons/cub_streak_bullet.h"
#include "Object/cub_obj_3d.h"

// Each override hands this object, the rules in Round::kRules and, except for drawing, the
// bullet's own State to the CubStreakBullet function of the same name. A new round therefore needs
// only a class with a static kRules and its own type id, and a change in those shared functions
// reaches every round.
template <class Round, std::int32_t TypeId>
class CubStreakRound_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = TypeId;

  CubStreakRound_CL() {
    // Both owner fields start at the lowest 32-bit value, -2147483648.
    OwnerId = static_cast<std::int32_t>(0x80000000u);
    OwnerType = static_cast<std::int32_t>(0x80000000u);
  }
  void BuildModel(std::uint8_t /*far_flag*/) override {
    CubStreakBullet::BuildModel(this, Round::kRules, &State);
  }
  std::uint8_t GetCollisionClass() override { return kCollisionProjectile; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override {
    CubStreakBullet::Init3d(this, Round::kRules, &State, system, pose, angles, texture_table);
  }
  void Update() override { CubStreakBullet::Update(this, Round::kRules, &State); }
  bool Collide(CubObjBase_CL* other) override {
    return CubStreakBullet::Collide(this, Round::kRules, &State, other);
  }
  void DrawQuad(CubModelQuad* quad) override {
    CubStreakBullet::DrawQuad(this, Round::kRules, quad);
  }
  CubBoundingBox GetBoundingBox() override { return CubBulletSupport::LookAheadBox(this, 0); }

  // Kept per bullet, because the functions change it in flight, while kRules is shared by all
  // bullets of the round.
  CubStreakBullet::State State;
};
