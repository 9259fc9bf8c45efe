// 150 replay frames with the player's position at the first of them.
#pragma once

#include <cstdint>

#include "Control/Replay/cub_replay_frame.h"

struct CubReplayBlock {
  static constexpr std::uint32_t kFrames = 150;
  std::uint32_t frameCount = 0;
  CubReplayFrame frames[kFrames] = {};
  std::int32_t startPosition[3] = {};
};
