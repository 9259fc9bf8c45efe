// The Type-12's body. Its outer side plates show one image from outside and
// the next from inside; it holds the burner glow that the driving machine
// steps and both burners read.
#pragma once

#include <cstdint>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_part.h"

class CubKervZuzi12Body_CL : public CubKervZuzi12Part_CL {
 public:
  static constexpr std::int32_t kTypeId = 50071;
  static constexpr std::uint8_t kDashGlow = 3;
  static constexpr std::uint8_t kJumpGlow = 7;

  CubKervZuzi12Body_CL() : CubKervZuzi12Part_CL(CubKervZuzi12Models::kBody, -1) {}
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void DrawQuad(CubModelQuad* quad) override { DrawTwoSidedQuad(quad); }

  std::uint8_t BurnerCountdown = 0;
  std::uint8_t BurnerLevel = 0;  // 0..7
};
