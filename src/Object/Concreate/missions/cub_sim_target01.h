// The first lesson's board: it circles and bobs in front of the player, and the
// lesson goes on once it has been watched long enough or the time is up.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_board.h"

class CubSimTarget01_CL : public CubSimTargetBoard_CL {
 public:
  static constexpr std::int32_t kTypeId = 41000;

  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void Draw() override { DrawBoard(); }

  // Frames in which its origin lay on the screen.
  std::int32_t FramesOnScreen = 0;
};
