// The campaign's 15 entries: what must be cleared to list each one on the
// mission select, and the cleared bit each one sets.
#pragma once

#include <cstdint>

struct CubMissionEntry {
  std::uint32_t requirement;
  std::uint32_t clearedBit;
};

inline constexpr int kCubMissionCount = 15;

inline constexpr CubMissionEntry CubMissionTable[kCubMissionCount] = {
    {0, 0},      {0, 1},      {0, 2},      {0, 4},      {7, 8},
    {7, 16},     {7, 32},     {63, 64},    {63, 128},   {255, 256},
    {511, 512},  {1023, 1024}, {0, 2048},  {0, 4096},   {0, 8192},
};
