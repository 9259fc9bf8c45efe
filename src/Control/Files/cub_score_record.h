// One score record, a node of the score list.
#pragma once

#include <cstdint>

struct CubScoreRecord {
  std::uint8_t mission = 0;
  std::uint8_t minutes = 0;
  std::uint8_t seconds = 0;
  std::uint8_t hundredths = 0;
  std::int32_t score = 0;
  std::int32_t destroyed = 0;
  CubScoreRecord* next = nullptr;
};
