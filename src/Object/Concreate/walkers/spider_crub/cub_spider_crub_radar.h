// The SpiderCrub's radar dish on its mast; the body turns it without end.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_models.h"

class CubSpiderCrubRadar_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50061;

  CubSpiderCrubRadar_CL() : CubWalkerPart_CL(CubSpiderCrubModels::kRadar, kTypeId, -1) {}
};
