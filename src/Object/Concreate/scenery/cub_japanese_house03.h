// A two-storey house.
#pragma once

#include "Object/Concreate/scenery/cub_japanese_structure.h"

// Differs from its sister houses only in the model, type id and two figures given to the base.
class CubJapaneseHouse03_CL final : public CubJapaneseStructure_CL {
 public:
  static constexpr std::int32_t kTypeId = 12053;
  CubJapaneseHouse03_CL() : CubJapaneseStructure_CL(CubSceneryModels::kJapaneseHouse03, kTypeId, 805, 1260, false) {}
};
