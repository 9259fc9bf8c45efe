// A SpiderCrub upper leg; the lower leg hangs at its point 12.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_models.h"

class CubSpiderCrubLeg1_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50062;

  CubSpiderCrubLeg1_CL() : CubWalkerPart_CL(CubSpiderCrubModels::kLeg1, kTypeId, -1) {}
};
