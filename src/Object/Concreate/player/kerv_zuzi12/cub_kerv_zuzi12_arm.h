// The Type-12's arm: the mirrored one carries the hand gun at point 37.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_part.h"

class CubKervZuzi12Arm_CL : public CubKervZuzi12Part_CL {
 public:
  static constexpr std::int32_t kTypeId = 50074;

  CubKervZuzi12Arm_CL() : CubKervZuzi12Part_CL(CubKervZuzi12Models::kArm, -1) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
