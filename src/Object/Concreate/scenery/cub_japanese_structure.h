// The Japanese houses and the building: solid, never damaged, a square box
// that does not turn with them; the model is transformed only when it
// changes. The members differ in their model, type id, box and distances.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery_model.h"
#include "Object/Concreate/scenery/cub_scenery_models.h"

class CubJapaneseStructure_CL : public CubSceneryModel_CL {
 public:
  CubJapaneseStructure_CL(const CubPartModel& model, std::int32_t type_id, std::int32_t half_width,
                          std::int32_t height, bool building)
      : CubSceneryModel_CL(model),
        TypeId(type_id),
        HalfWidth(half_width),
        Height(height),
        Building(building) {}
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return TypeId; }
  void Update() override { CubScenery::StructureUpdate(this); }
  CubBoundingBox GetBoundingBox() override {
    return CubBoundingBox::Upright(-HalfWidth, -HalfWidth, 2 * HalfWidth, 2 * HalfWidth, 0, Height);
  }
  void DrawQuad(CubModelQuad* quad) override { CubObj3d_CL::DrawQuad(quad); }

 protected:
  void Settle() override {
    SetHitPoints(0);
    DrawDistance = DetailDistance = Building ? 150000 : 120000;
    FadeBand = Building ? 40000 : 20000;
  }

 private:
  std::int32_t TypeId, HalfWidth, Height;
  bool Building;
};
