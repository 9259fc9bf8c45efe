// A picture board standing on the terrain, seen from both sides; it stops
// nothing.
#pragma once

#include "Object/Concreate/scenery/cub_scenery_model.h"
#include "Object/Concreate/scenery/cub_scenery_models.h"

class CubKaniFes_CL final : public CubSceneryModel_CL {
 public:
  static constexpr std::int32_t kTypeId = 31023;
  CubKaniFes_CL() : CubSceneryModel_CL(CubSceneryModels::kKaniFes) {}
  std::int32_t GetTypeId() override { return kTypeId; }

 protected:
  void Settle() override {
    DrawDistance = DetailDistance = 80000;
    FadeBand = 20000;
    CubScenery::PlaceOnGround(this);
  }
};
