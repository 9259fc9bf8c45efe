// The smoke grenade of a machine's discharger: it arcs down and bursts into
// a smoke screen where it lands.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubSmokeDispenser_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 32006;
  static constexpr std::int32_t kCloud = 32007;

  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;
  void Draw() override;
  std::int32_t GetTypeId() override { return kTypeId; }

  std::int32_t Fall = 0;

 private:
  void Burst();
};
