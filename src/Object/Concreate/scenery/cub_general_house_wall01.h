// A straight garden wall of two panels, drawn from both sides. It stops
// nothing and lies in grid A.
#pragma once

#include "Object/Concreate/scenery/cub_scenery_model.h"
#include "Object/Concreate/scenery/cub_scenery_models.h"

class CubGeneralHouseWall01_CL final : public CubSceneryModel_CL {
 public:
  static constexpr std::int32_t kTypeId = 33198;
  CubGeneralHouseWall01_CL() : CubSceneryModel_CL(CubSceneryModels::kHouseWall01) {}
  std::int32_t GetTypeId() override { return kTypeId; }
  void DrawQuad(CubModelQuad* quad) override { CubObj3d_CL::DrawQuad(quad); }

 protected:
  void Settle() override { SetHitPoints(0); }
};
