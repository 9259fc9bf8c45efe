// The smoke screen: four discharger grenades and a burst of smoke once, then
// for the rest of its life a column in the static grid that blocks sight.
// Projectiles pass through it and nobody is pushed out of it.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubSmokeRange_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 40021;
  static constexpr std::uint32_t kDischargeAge = 4;
  static constexpr std::uint32_t kColumnAge = 19;
  static constexpr std::uint32_t kLife = 589;

  std::uint8_t GetCollisionClass() override { return kCollisionProjectile; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  CubBoundingBox GetBoundingBox() override;

 private:
  void Discharge();
};
