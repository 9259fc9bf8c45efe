// The Type-12's lower leg: the foot hangs on its ankle point 50.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_part.h"

class CubKervZuzi12Leg2_CL : public CubKervZuzi12Part_CL {
 public:
  static constexpr std::int32_t kTypeId = 50077;

  CubKervZuzi12Leg2_CL() : CubKervZuzi12Part_CL(CubKervZuzi12Models::kLeg2, -1) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
