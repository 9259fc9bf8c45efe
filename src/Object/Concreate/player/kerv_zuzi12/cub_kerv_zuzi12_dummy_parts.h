// The invisible joint holder at the Type-12's root (path 3).
#pragma once

#include <cstdint>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_part.h"

class CubKervZuzi12DummyParts_CL : public CubKervZuzi12Part_CL {
 public:
  static constexpr std::int32_t kTypeId = 50083;

  CubKervZuzi12DummyParts_CL() : CubKervZuzi12Part_CL(CubKervZuzi12Models::kDummyParts, -1) {}
  std::int32_t GetTypeId() override { return kTypeId; }
  void DrawQuad(CubModelQuad* /*quad*/) override {}
};
