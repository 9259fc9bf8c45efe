// A garden wall with a gateway between x -112 and 356. It stops
// nothing and lies in grid A.
#pragma once

#include "Object/Concreate/scenery/cub_scenery_model.h"
#include "Object/Concreate/scenery/cub_scenery_models.h"

class CubGeneralHouseWall02_CL final : public CubSceneryModel_CL {
 public:
  static constexpr std::int32_t kTypeId = 33199;
  CubGeneralHouseWall02_CL() : CubSceneryModel_CL(CubSceneryModels::kHouseWall02) {}
  std::int32_t GetTypeId() override { return kTypeId; }
  void DrawQuad(CubModelQuad* quad) override { CubObj3d_CL::DrawQuad(quad); }

 protected:
  void Settle() override { SetHitPoints(0); }
};
