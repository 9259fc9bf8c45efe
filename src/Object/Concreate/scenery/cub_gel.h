// The tent dwelling: an octagonal wall with its door under a cone. It
// stands on the terrain; its faces are drawn from both sides.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery_model.h"
#include "Object/Concreate/scenery/cub_scenery_models.h"

class CubGel_CL final : public CubSceneryModel_CL {
 public:
  static constexpr std::int32_t kTypeId = 12042;

  CubGel_CL() : CubSceneryModel_CL(CubSceneryModels::kGel) {}
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  CubBoundingBox GetBoundingBox() override {
    return CubBoundingBox::Upright(-490, -490, 980, 980, 0, 350);
  }

 protected:
  void Settle() override {
    SetHitPoints(0);
    CubScenery::PlaceOnGround(this);
  }
};
