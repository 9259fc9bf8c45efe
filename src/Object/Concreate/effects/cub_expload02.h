// The large fireball of eighteen frames, fading as it grows.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubExpload02_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 31001;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }
};

// The set-up both fireballs share: a random turn, seen from afar.
void CubInitFireball(CubObjBillbord_CL* sprite);
