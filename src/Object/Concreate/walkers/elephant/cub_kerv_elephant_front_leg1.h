// The Elephant's front upper leg.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_models.h"

// Supplies the kFrontLeg1 table and type id 50302 to the shared walker part; -1 means it keeps no
// point itself.
class CubKervElephantFrontLeg1_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50302;

  CubKervElephantFrontLeg1_CL() : CubWalkerPart_CL(CubKervElephantModels::kFrontLeg1, kTypeId, -1) {}
};
