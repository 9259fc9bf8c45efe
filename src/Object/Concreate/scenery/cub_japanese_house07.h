// The smallest shed.
#pragma once

#include "Object/Concreate/scenery/cub_japanese_structure.h"

// Overrides nothing, so it acts exactly as the base does with these arguments.
class CubJapaneseHouse07_CL final : public CubJapaneseStructure_CL {
 public:
  static constexpr std::int32_t kTypeId = 12057;
  CubJapaneseHouse07_CL() : CubJapaneseStructure_CL(CubSceneryModels::kJapaneseHouse07, kTypeId, 245, 420, false) {}
};
