// A shed under a single slope.
#pragma once

#include "Object/Concreate/scenery/cub_japanese_structure.h"

// Only supplies constructor arguments for the shared base; kTypeId is constexpr, so it can be
// passed before the base exists.
class CubJapaneseHouse06_CL final : public CubJapaneseStructure_CL {
 public:
  static constexpr std::int32_t kTypeId = 12056;
  CubJapaneseHouse06_CL() : CubJapaneseStructure_CL(CubSceneryModels::kJapaneseHouse06, kTypeId, 280, 525, false) {}
};
