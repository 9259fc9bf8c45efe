// The two-storey house with two roofs.
#pragma once

#include "Object/Concreate/scenery/cub_japanese_structure.h"

// Adds no behaviour; the constructor hands its model, kTypeId, 840, 1225 and false to the shared
// base.
class CubJapaneseHouse01_CL final : public CubJapaneseStructure_CL {
 public:
  static constexpr std::int32_t kTypeId = 12051;
  CubJapaneseHouse01_CL() : CubJapaneseStructure_CL(CubSceneryModels::kJapaneseHouse01, kTypeId, 840, 1225, false) {}
};
