// The Type-12's foot; point 8, near the sole, stays current for the ground rule.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_part.h"

class CubKervZuzi12Foot_CL : public CubKervZuzi12Part_CL {
 public:
  static constexpr std::int32_t kTypeId = 50078;

  CubKervZuzi12Foot_CL() : CubKervZuzi12Part_CL(CubKervZuzi12Models::kFoot, 8) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
