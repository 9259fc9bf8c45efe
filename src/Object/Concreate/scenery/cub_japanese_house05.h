// A long two-storey house with two porches.
#pragma once

#include "Object/Concreate/scenery/cub_japanese_structure.h"

class CubJapaneseHouse05_CL final : public CubJapaneseStructure_CL {
 public:
  static constexpr std::int32_t kTypeId = 12055;
  CubJapaneseHouse05_CL() : CubJapaneseStructure_CL(CubSceneryModels::kJapaneseHouse05, kTypeId, 875, 1190, false) {}
};
