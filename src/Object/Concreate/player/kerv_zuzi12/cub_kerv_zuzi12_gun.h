// The Type-12's hand gun; its muzzle point 47 stays current at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_part.h"

class CubKervZuzi12Gun_CL : public CubKervZuzi12Part_CL {
 public:
  static constexpr std::int32_t kTypeId = 50082;

  CubKervZuzi12Gun_CL() : CubKervZuzi12Part_CL(CubKervZuzi12Models::kGun, 47) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
