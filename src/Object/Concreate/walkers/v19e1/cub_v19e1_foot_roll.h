// A V19E1 roller foot; it reports 50256 whichever id made it. Point 19 is the sole.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_models.h"

class CubV19e1FootRoll_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50256;

  CubV19e1FootRoll_CL() : CubWalkerPart_CL(CubV19e1Models::kFootRoll, kTypeId, 19) {}
};
