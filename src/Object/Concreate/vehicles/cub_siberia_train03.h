// The freight train's flat car; it blows up without the hit flash.
#pragma once

#include <cstdint>

#include "Object/Concreate/vehicles/cub_siberia_train_base.h"

class CubSiberiaTrain03_CL : public CubSiberiaTrainBase_CL {
 public:
  static constexpr std::int32_t kTypeId = 12039;

  CubSiberiaTrain03_CL();
  std::int32_t GetTypeId() override { return kTypeId; }
  void OnDestroyed(CubObjBase_CL* attacker) override { DestroyCar(attacker, false); }
  CubBoundingBox GetBoundingBox() override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
};
