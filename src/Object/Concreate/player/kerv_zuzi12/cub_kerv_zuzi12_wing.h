// One of the Type-12's folding back wings.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_part.h"

class CubKervZuzi12Wing_CL : public CubKervZuzi12Part_CL {
 public:
  static constexpr std::int32_t kTypeId = 50080;

  // The -1 means no kept point, so the base's Init3d leaves LodPoints[0] alone for a wing.
  CubKervZuzi12Wing_CL() : CubKervZuzi12Part_CL(CubKervZuzi12Models::kWing, -1) {}
  std::int32_t GetTypeId() override { return kTypeId; }
};
