// The gun bullet: a bright sprite that falls as it flies.
#pragma once

#include <cstdint>

#include "Object/Concreate/weapons/cub_gun_sprite.h"
#include "Object/cub_obj_billbord.h"

// Keeps only the state of one bullet. Movement, contacts and drawing are passed on to CubGunSprite
// together with kRules, so a change of behaviour there reaches the other users of those functions
// too.
class CubBullet01_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 40000;
  static const CubGunSprite::Rules kRules;

  CubBullet01_CL() {
    // The cast gives the lowest 32-bit integer, -2147483648, which both owner fields hold until
    // the real owner is assigned.
    OwnerId = static_cast<std::int32_t>(0x80000000u);
    OwnerType = static_cast<std::int32_t>(0x80000000u);
  }
  std::uint8_t GetCollisionClass() override { return kCollisionProjectile; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override {
    CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
    CubGunSprite::Init(this);
  }
  void Update() override { CubGunSprite::Update(this, kRules, &Steps); }
  bool Collide(CubObjBase_CL* other) override { return CubGunSprite::Collide(this, kRules, other); }
  void Draw() override { CubGunSprite::Draw(this, kRules); }
  CubBoundingBox GetBoundingBox() override;

  CubGunSprite::Steps Steps;
};
