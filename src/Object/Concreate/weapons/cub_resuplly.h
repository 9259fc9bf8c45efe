// The resupply zone a landed transport helicopter lays around itself: the
// player's machine standing in it gets one portion of each supply.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubResuplly_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 40100;

  std::uint8_t GetCollisionClass() override { return kCollisionTarget; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  bool Collide(CubObjBase_CL* other) override;
  CubBoundingBox GetBoundingBox() override;

  std::int32_t SourceId = 0;
};
