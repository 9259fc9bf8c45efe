// The airfield's hangar, the root of its two doors: its update runs its
// scenario, whose joint motion swings the doors on paths 1 and 2.
#pragma once

#include <cstdint>

#include "Object/Concreate/scenery/cub_scenery.h"

// The quarter of the compass a heading falls in, 0..3 for 0, 9000, 18000 and
// 27000; a heading halfway between two belongs to the lower band.
std::int32_t CubAirportQuarterBand(std::int32_t heading);

class CubAirportHanger_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 50360;
  static constexpr std::int32_t kLeftDoorPath = 1;   // on point 1
  static constexpr std::int32_t kRightDoorPath = 2;  // mirrored, on point 0

  CubAirportHanger_CL();
  void BuildModel(std::uint8_t /*far_flag*/) override { Look.Build(this); }
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override { CubScenery::StructureUpdate(this); }
  bool IsPointVisible(const CubPose& point) override {
    return CubScenery::StructureIsPointVisible(this, point);
  }
  bool IsPointVisible(const CubModelPoint& point) override {
    return CubScenery::StructureIsPointVisible(this, point);
  }
  CubBoundingBox GetBoundingBox() override;
  void DrawQuad(CubModelQuad* quad) override { CubObj3d_CL::DrawQuad(quad); }
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

 private:
  CubScenery::CubSceneryLook Look;
};
