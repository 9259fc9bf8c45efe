// The player's JagdPanther as others see it: a root with two pivots that
// carries the body, arms, wing, burners, waist and legs of the JagdPanther on
// its joint tree. The player machine poses, places and updates it every
// frame; nothing hits it.
#pragma once

#include <cstdint>

#include "Object/cub_obj_3d.h"

class CubJagdPantherDummy_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 50329;
  static constexpr std::int32_t kPointCount = 2;
  static constexpr std::int32_t kStandMotion = 100;
  static constexpr std::int32_t kWreckMotion = 101;

  void BuildModel(std::uint8_t far_flag) override;                        // 1
  std::uint8_t GetCollisionClass() override { return kCollisionNone; }    // 6
  std::int32_t GetTypeId() override { return kTypeId; }                   // 7
  void Update() override;                                                 // 8
  void OnDestroyed(CubObjBase_CL* /*attacker*/) override { Remove(); }    // 18
  void DrawQuad(CubModelQuad* /*quad*/) override {}                       // 44
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                        // 46

  CubModelPoint Points[kPointCount];
};
