// A one-storey house under a gable roof.
#pragma once

#include "Object/Concreate/scenery/cub_japanese_structure.h"

class CubJapaneseHouse02_CL final : public CubJapaneseStructure_CL {
 public:
  static constexpr std::int32_t kTypeId = 12052;
  CubJapaneseHouse02_CL() : CubJapaneseStructure_CL(CubSceneryModels::kJapaneseHouse02, kTypeId, 630, 770, false) {}
};
