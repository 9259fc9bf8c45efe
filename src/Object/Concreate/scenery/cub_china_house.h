// The courtyard house: a low wall with its gate round a small house. It
// stands on the terrain; its faces are drawn from both sides.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery_model.h"
#include "Object/Concreate/scenery/cub_scenery_models.h"

class CubChinaHouse_CL final : public CubSceneryModel_CL {
 public:
  static constexpr std::int32_t kTypeId = 12041;

  CubChinaHouse_CL() : CubSceneryModel_CL(CubSceneryModels::kChinaHouse) {}
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  CubBoundingBox GetBoundingBox() override {
    return CubBoundingBox::Upright(-1400, -1400, 2800, 2800, 0, 640);
  }

 protected:
  void Settle() override {
    SetHitPoints(0);
    CubScenery::PlaceOnGround(this);
  }
};
