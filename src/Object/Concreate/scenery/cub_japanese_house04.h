// A small two-storey house.
#pragma once

#include "Object/Concreate/scenery/cub_japanese_structure.h"

// All behaviour comes from CubJapaneseStructure_CL, so a change there reaches this house as well.
class CubJapaneseHouse04_CL final : public CubJapaneseStructure_CL {
 public:
  static constexpr std::int32_t kTypeId = 12054;
  CubJapaneseHouse04_CL() : CubJapaneseStructure_CL(CubSceneryModels::kJapaneseHouse04, kTypeId, 595, 1190, false) {}
};
