// A SpiderCrub lower leg with its foot; the foot point 42 stays current at any distance for the footprints and the box.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_models.h"

class CubSpiderCrubLeg2_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50063;

  CubSpiderCrubLeg2_CL() : CubWalkerPart_CL(CubSpiderCrubModels::kLeg2, kTypeId, 42) {}
};
