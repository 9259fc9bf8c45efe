// The freight train's locomotive: it makes its twenty cars, runs for the
// map's low-x edge at 200 a frame and raises the escape flag ten tiles short
// of it. A destroyed car uncouples itself and every car behind it.
#pragma once

#include <cstdint>

#include "Object/Concreate/vehicles/cub_siberia_train_base.h"
#include "Object/cub_obj_3d.h"

class CubSiberiaTrainBase_CL;

class CubSiberiaTrain01_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 12037;
  static constexpr std::int32_t kCars = 20;
  static constexpr std::int32_t kCarSpacing = 1800;
  // Covered 12038 and flat 12039 cars, first to last.
  static constexpr std::int32_t kCarTable[kCars] = {
      12038, 12038, 12039, 12038, 12038, 12039, 12039, 12038, 12038, 12038,
      12039, 12038, 12038, 12039, 12038, 12038, 12038, 12039, 12038, 12038};

  CubSiberiaTrain01_CL();
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void OnDestroyed(CubObjBase_CL* attacker) override;
  CubBoundingBox GetBoundingBox() override;
  void DrawQuad(CubModelQuad* quad) override { CubObj3d_CL::DrawQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  // Uncouples `car` and every car behind it; a car not in the list changes nothing.
  void DetachCars(CubObjBase_CL* car);
  // The car in entry `index` while it is coupled and exists.
  CubSiberiaTrainBase_CL* CarAt(std::int32_t index) const;

  // Object ids of the coupled cars, 0 for an emptied entry.
  std::int32_t CarIds[kCars] = {};

 private:
  CubSiberiaTrainLook Look;
};
