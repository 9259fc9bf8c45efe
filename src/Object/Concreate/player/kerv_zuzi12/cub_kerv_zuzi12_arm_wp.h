// The arm with a built-in weapon pod, all flat faces; scripts may make it alone.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_part.h"

class CubKervZuzi12ArmWp_CL : public CubKervZuzi12Part_CL {
 public:
  static constexpr std::int32_t kTypeId = 50075;

  CubKervZuzi12ArmWp_CL() : CubKervZuzi12Part_CL(CubKervZuzi12Models::kArmWp, -1) {}
  std::int32_t GetTypeId() override { return kTypeId; }
  void DrawQuad(CubModelQuad* quad) override { DrawFlatModelQuad(quad); }
};
