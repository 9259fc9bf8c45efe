// The scene number of the director.
#pragma once

#include <cstdint>

namespace CubSceneState {
inline constexpr std::int32_t Title = 0;
inline constexpr std::int32_t Result = 1;
inline constexpr std::int32_t Credit = 2;
inline constexpr std::int32_t ScoreRecords = 3;
inline constexpr std::int32_t Settings = 4;
// The score screen's constructor gives this scene as a bare 5, so a new number here has to be
// carried there by hand. The values run from 0 to 14 without a gap, and MissionEditor stands apart
// at 90.
inline constexpr std::int32_t MissionSelect = 5;
inline constexpr std::int32_t Briefing = 6;
inline constexpr std::int32_t Ending = 7;
inline constexpr std::int32_t CreditAlt = 8;
inline constexpr std::int32_t Special = 9;
inline constexpr std::int32_t Gallery = 10;
inline constexpr std::int32_t Boot = 11;
inline constexpr std::int32_t Replay = 12;
inline constexpr std::int32_t Tutorial = 13;
inline constexpr std::int32_t Mission = 14;
inline constexpr std::int32_t MissionEditor = 90;
}  // namespace CubSceneState
