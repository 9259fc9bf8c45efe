// The nine-storey building. Its screen window is taller than the other
// structures', so its walls stay drawn while their corners lie far above
// or below the screen; its box is deeper on the side it turns its back to.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery_model.h"

class CubHouse03_CL final : public CubSceneryModel_CL {
 public:
  static constexpr std::int32_t kTypeId = 12020;
  static constexpr std::int32_t kWindowTop = -1000;
  static constexpr std::int32_t kWindowBottom = 1480;

  CubHouse03_CL();
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  bool IsPointVisible(const CubModelPoint& point) override {
    return CubScenery::StructureIsPointVisible(this, point, kWindowTop, kWindowBottom);
  }
  bool IsPointVisible(const CubPose& point) override {
    return CubScenery::StructureIsPointVisible(this, point, kWindowTop, kWindowBottom);
  }
  CubBoundingBox GetBoundingBox() override;
  void DrawQuad(CubModelQuad* quad) override { CubScenery::CulledDrawQuad(this, quad); }

 protected:
  void Settle() override {
    SetHitPoints(0);
    DrawDistance = DetailDistance = 40000;
    FadeBand = 10000;
  }
};
