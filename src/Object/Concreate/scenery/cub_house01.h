// The two-storey house (five sheets, one type id). Solid and never damaged;
// only the faces turned to the camera are drawn, tinted under night vision.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery_model.h"

class CubHouse01_CL final : public CubSceneryModel_CL {
 public:
  static constexpr std::int32_t kTypeId = 12000;

  CubHouse01_CL();
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  bool IsPointVisible(const CubModelPoint& point) override {
    return CubScenery::StructureIsPointVisible(this, point);
  }
  bool IsPointVisible(const CubPose& point) override {
    return CubScenery::StructureIsPointVisible(this, point);
  }
  CubBoundingBox GetBoundingBox() override;
  void DrawQuad(CubModelQuad* quad) override { CubScenery::CulledDrawQuad(this, quad); }

 protected:
  void Settle() override {
    SetHitPoints(0);
    DrawDistance = DetailDistance = 40000;
    FadeBand = 5000;
  }
};
