// One of the Type-12's two back burners: the nozzle glows and the flame grows
// with the body's burner level, flickering a step down on about half the frames.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_part.h"

class CubKervZuzi12Body_CL;

class CubKervZuzi12Burner_CL : public CubKervZuzi12Part_CL {
 public:
  static constexpr std::int32_t kTypeId = 50079;
  static constexpr std::int32_t kExitImage = 569;
  static constexpr std::int32_t kFlameImage = 577;
  static constexpr std::int32_t kNozzlePoint = 5;

  CubKervZuzi12Burner_CL() : CubKervZuzi12Part_CL(CubKervZuzi12Models::kBurner, kNozzlePoint) {}
  std::int32_t GetTypeId() override { return kTypeId; }
  void DrawQuad(CubModelQuad* quad) override;

 private:
  // The body it hangs on; anything else counts as no parent at all.
  CubKervZuzi12Body_CL* Body() const;
};
