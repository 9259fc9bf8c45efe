// The player's V19E1 as others see it: the hull model with the gun, arms,
// launcher and roller legs on its joint tree. The player machine poses,
// places and updates it every frame; it is in no list of the object manager,
// so it puts itself into the draw list.
#pragma once

#include <cstdint>

#include "Object/cub_obj_3d.h"

class CubV19e1Dummy_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 50418;
  static constexpr std::int32_t kPointCount = 99;
  static constexpr std::int32_t kQuadCount = 97;
  static constexpr std::int32_t kStandMotion = 600;
  static constexpr std::int32_t kWreckMotion = 601;
  // The upper hull's side panels, re-textured in the V19E1's own missions.
  static constexpr std::int32_t kPanelQuads[2] = {67, 68};
  static constexpr std::int32_t kPanelPictures[2] = {229, 230};

  void BuildModel(std::uint8_t far_flag) override;                        // 1
  std::uint8_t GetCollisionClass() override { return kCollisionNone; }    // 6
  std::int32_t GetTypeId() override { return kTypeId; }                   // 7
  void Update() override;                                                 // 8
  void OnDestroyed(CubObjBase_CL* /*attacker*/) override { Remove(); }    // 18
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }     // 44
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                        // 46

  CubModelPoint Points[kPointCount];
  CubModelQuad Quads[kQuadCount];
};
