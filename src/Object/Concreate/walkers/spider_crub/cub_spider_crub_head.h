// The SpiderCrub's turret head; the gun hangs at its point 22.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_models.h"

class CubSpiderCrubHead_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50064;

  CubSpiderCrubHead_CL() : CubWalkerPart_CL(CubSpiderCrubModels::kHead, kTypeId, -1) {}
};
