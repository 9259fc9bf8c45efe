// The three-storey house (five sheets, one type id). Its faces are culled
// and tinted like the two-storey house's, and may carry palette colours.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery_model.h"

class CubHouse02_CL final : public CubSceneryModel_CL {
 public:
  static constexpr std::int32_t kTypeId = 12001;

  CubHouse02_CL();
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  bool IsPointVisible(const CubModelPoint& point) override {
    return CubScenery::StructureIsPointVisible(this, point);
  }
  bool IsPointVisible(const CubPose& point) override {
    return CubScenery::StructureIsPointVisible(this, point);
  }
  CubBoundingBox GetBoundingBox() override;
  void DrawQuad(CubModelQuad* quad) override { CubScenery::CulledPaletteDrawQuad(this, quad); }

 protected:
  void Settle() override {
    SetHitPoints(0);
    DrawDistance = DetailDistance = 40000;
    FadeBand = 5000;
  }
};
