// The Type-12's upper leg: the lower leg hangs on its knee point 48.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_part.h"

class CubKervZuzi12Leg1_CL : public CubKervZuzi12Part_CL {
 public:
  static constexpr std::int32_t kTypeId = 50076;

  CubKervZuzi12Leg1_CL() : CubKervZuzi12Part_CL(CubKervZuzi12Models::kLeg1, -1) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
