// The header and result values of a replay file, read without its frames.
#pragma once

#include <cstdint>

struct CubReplaySummary {
  std::uint32_t version = 0;
  std::int32_t totalScore = 0;
  std::int32_t playTime = 0;
  std::int32_t damageRate = 0;
  std::int32_t totalKills = 0;
  std::int32_t kervKills = 0;
  std::int32_t aircraftKills = 0;
  std::int32_t otherKills = 0;
  std::int32_t friendlyAlive = 0;
  std::uint8_t mission = 0;
  std::uint8_t machineKind = 0;
  std::uint8_t colour = 0;
  std::uint8_t cleared = 0;
  std::uint8_t scoreRank = 0;
  std::uint8_t timeRank = 0;
  std::uint8_t moveStyle = 0;
  std::uint8_t pitchReverse = 0;
  std::uint8_t oldFormat = 0;
};
