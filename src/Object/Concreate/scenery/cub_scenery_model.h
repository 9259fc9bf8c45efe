// A scenery object whose model is a fixed table: the points written whatever
// the level-of-detail flag asks, the faces appended once by Init3d after the
// class's own settings (hit points, distances, standing on the ground).
#pragma once

#include <cstdint>
#include <span>

#include "Object/Concreate/scenery/cub_scenery.h"

class CubSceneryModel_CL : public CubObj3d_CL {
 public:
  explicit CubSceneryModel_CL(const CubPartModel& model) : Look(model) {}
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  std::span<CubModelQuad> Quads() { return Look.Quads(); }

 protected:
  // What the class sets between the base initialisation and its faces.
  virtual void Settle() {}

 private:
  CubScenery::CubSceneryLook Look;
};
