// The result of a finished mission, as the replay file keeps it in its trailer.
#pragma once

#include <cstdint>

struct CubMissionResult {
  std::int32_t endMarker = -1;
  std::uint32_t playTime = 0;  // frames
  std::int32_t damageRate = 0;  // percent
  std::int32_t kills = 0;
  std::int32_t kervKills = 0;
  std::int32_t aircraftKills = 0;
  std::int32_t otherKills = 0;
  std::int32_t friendlyAlive = 0;
  std::uint8_t cleared = 0;
  std::uint8_t scoreRank = 0;
  std::uint8_t timeRank = 0;
  std::uint8_t moveStyle = 0;
  std::uint8_t pitchReverse = 0;
};
