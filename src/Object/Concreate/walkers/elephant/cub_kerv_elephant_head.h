// The Elephant's turret head; its launch point 61 stays current at any distance.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_models.h"

class CubKervElephantHead_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50300;

  CubKervElephantHead_CL() : CubWalkerPart_CL(CubKervElephantModels::kHead, kTypeId, 61) {}
};
