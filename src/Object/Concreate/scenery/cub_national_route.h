// The road sign: a plate on a post of two crossed strips. It stops nothing.
#pragma once

#include "Object/Concreate/scenery/cub_scenery_model.h"
#include "Object/Concreate/scenery/cub_scenery_models.h"

class CubNationalRoute_CL final : public CubSceneryModel_CL {
 public:
  static constexpr std::int32_t kTypeId = 33110;
  CubNationalRoute_CL() : CubSceneryModel_CL(CubSceneryModels::kNationalRoute) {}
  std::int32_t GetTypeId() override { return kTypeId; }
  void DrawQuad(CubModelQuad* quad) override { CubObj3d_CL::DrawQuad(quad); }

 protected:
  void Settle() override { SetHitPoints(0); }
};
