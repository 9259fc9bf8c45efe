// The freight train's covered car.
#pragma once

#include <cstdint>

#include "Object/Concreate/vehicles/cub_siberia_train_base.h"

// It differs from the flat car in passing true to DestroyCar, so its blast starts with the hit
// flash; movement, sound and uncoupling come unchanged from the base.
class CubSiberiaTrain02_CL : public CubSiberiaTrainBase_CL {
 public:
  static constexpr std::int32_t kTypeId = 12038;

  CubSiberiaTrain02_CL();
  std::int32_t GetTypeId() override { return kTypeId; }
  void OnDestroyed(CubObjBase_CL* attacker) override { DestroyCar(attacker, true); }
  CubBoundingBox GetBoundingBox() override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
};
