// The Elephant's rear upper leg.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_models.h"

// Supplies the kRearLeg1 table and type id 50305 to the shared walker part; -1 means it keeps no
// point itself.
class CubKervElephantRearLeg1_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50305;

  CubKervElephantRearLeg1_CL() : CubWalkerPart_CL(CubKervElephantModels::kRearLeg1, kTypeId, -1) {}
};
