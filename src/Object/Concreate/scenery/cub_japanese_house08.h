// A house with a lean-to shed at its side.
#pragma once

#include "Object/Concreate/scenery/cub_japanese_structure.h"

class CubJapaneseHouse08_CL final : public CubJapaneseStructure_CL {
 public:
  static constexpr std::int32_t kTypeId = 12058;
  CubJapaneseHouse08_CL() : CubJapaneseStructure_CL(CubSceneryModels::kJapaneseHouse08, kTypeId, 455, 770, false) {}
};
