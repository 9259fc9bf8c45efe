// The Type-12's waist: the legs hang on its points 43 and 44.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_part.h"

class CubKervZuzi12Waist_CL : public CubKervZuzi12Part_CL {
 public:
  static constexpr std::int32_t kTypeId = 50073;

  CubKervZuzi12Waist_CL() : CubKervZuzi12Part_CL(CubKervZuzi12Models::kWaist, -1) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
