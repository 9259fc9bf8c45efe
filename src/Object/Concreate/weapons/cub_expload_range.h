// The blast of an explosion: unseen, it hands its damage to everything whose
// origin lies within its radius, in the collision passes of two frames.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubExploadRange_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 40020;

  std::uint8_t GetCollisionClass() override { return kCollisionProjectile; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  bool Collide(CubObjBase_CL* other) override;
  CubBoundingBox GetBoundingBox() override;

  std::int32_t Radius = 1000;
  std::int32_t Damage = 1;
  std::uint8_t CountKills = 0;
};
