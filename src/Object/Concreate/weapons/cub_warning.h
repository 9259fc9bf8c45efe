// The threat marker a projectile leaves: units of another side it touches may
// turn towards the shot, and the player hears it pass by.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubWarning_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 40101;

  std::uint8_t GetCollisionClass() override { return kCollisionTarget; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  bool Collide(CubObjBase_CL* other) override;
  CubBoundingBox GetBoundingBox() override;

  CubPose Origin;
  std::int32_t ProjectileType = 0;
  std::uint8_t Side = 0;
  std::uint8_t ReactionBias = 10;
  std::int32_t HalfSize = 5000;
};
