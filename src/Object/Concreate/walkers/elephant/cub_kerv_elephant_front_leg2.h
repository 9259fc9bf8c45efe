// The Elephant's front lower leg.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_models.h"

// Supplies the kFrontLeg2 table and type id 50303 to the shared walker part; -1 means it keeps no
// point itself.
class CubKervElephantFrontLeg2_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50303;

  CubKervElephantFrontLeg2_CL() : CubWalkerPart_CL(CubKervElephantModels::kFrontLeg2, kTypeId, -1) {}
};
