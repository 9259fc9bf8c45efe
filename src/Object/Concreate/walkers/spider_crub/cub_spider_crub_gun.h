// The SpiderCrub's gun; its muzzle, point 4, stays current at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_models.h"

class CubSpiderCrubGun_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50065;

  CubSpiderCrubGun_CL() : CubWalkerPart_CL(CubSpiderCrubModels::kGun, kTypeId, 4) {}
};
