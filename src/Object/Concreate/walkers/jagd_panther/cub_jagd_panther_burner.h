// A JagdPanther burner: a nozzle whose three flame faces show the flame of
// the body's burner level, flickering a level lower now and then. Its point 2
// is where the flame starts; the heat haze leaves from there.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_models.h"

class CubJagdPantherBurner_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50323;
  static constexpr std::int32_t kFlameImage = 614;
  static constexpr std::int32_t kFlamePoint = 2;

  CubJagdPantherBurner_CL()
      : CubWalkerPart_CL(CubJagdPantherModels::kBurner, kTypeId, kFlamePoint) {}

  void DrawQuad(CubModelQuad* quad) override;
  // The level of the body it hangs on; 0 on any other parent.
  std::int32_t FlameLevel() const;
};
