// The support shell a marker smoke calls down: straight and fast, through the
// units it crosses, into the largest ground explosion of the game.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubBullet11_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 40017;
  static constexpr std::int32_t kSpeed = 7000;
  static constexpr std::uint32_t kLife = 150;
  static constexpr std::uint32_t kPassDamage = 1000;

  CubBullet11_CL() {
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

 private:
  void Explode();
};
