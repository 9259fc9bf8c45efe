// The input of one frame of a replay.
#pragma once

#include <cstdint>

struct CubReplayFrame {
  std::uint32_t inputBits = 0;
  std::int32_t moveX = 0, moveY = 0;
  std::int32_t turnX = 0, turnY = 0;
  std::int32_t turretX = 0, turretY = 0;
  std::uint8_t moveStyle = 0;
  std::uint8_t turretStyle = 0;
  std::uint8_t moveSource = 0;
  std::uint8_t turnSource = 0;
  std::uint8_t turretSource = 0;
  std::uint8_t check = 0;  // GetRand(200) drawn when the frame was recorded
  std::int32_t destroyedObject = 0;  // a unit destroyed 29 frames after this one
  std::int32_t destroyer = 0;
};
