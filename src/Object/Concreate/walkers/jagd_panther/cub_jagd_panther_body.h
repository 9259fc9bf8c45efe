// The JagdPanther's body: the arms, the wing and the burners hang on it, and
// it carries the burners' level, which its owner writes and the burners read.
// Its flank plates show one picture from outside and the next from inside.
#pragma once

#include <cstdint>

#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_models.h"

struct CubBurnerLevel {
  std::uint8_t countdown = 0;  // frames before the level may change again
  std::uint8_t level = 0;      // 0..7: the flame picture 614 + level
};

class CubJagdPantherBody_CL : public CubWalkerPart_CL {
 public:
  static constexpr std::int32_t kTypeId = 50321;

  CubJagdPantherBody_CL() : CubWalkerPart_CL(CubJagdPantherModels::kBody, kTypeId, -1) {}

  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void DrawQuad(CubModelQuad* quad) override { DrawTwoSidedQuad(quad); }

  CubBurnerLevel BurnerLevel;
};
