// The flat-roofed building of the villages.
#pragma once

#include "Object/Concreate/scenery/cub_japanese_structure.h"

// Holds only constants: the base does the work, and this building passes true where
// CubJapaneseHouse01_CL passes false.
class CubJapaneseBuilding01_CL final : public CubJapaneseStructure_CL {
 public:
  static constexpr std::int32_t kTypeId = 12050;
  CubJapaneseBuilding01_CL() : CubJapaneseStructure_CL(CubSceneryModels::kJapaneseBuilding01, kTypeId, 1216, 1520, true) {}
};
