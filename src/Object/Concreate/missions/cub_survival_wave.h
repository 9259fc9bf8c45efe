// One wave of a survival stage: what comes, how many, on which object
// scenarios, and how long the next one waits after it.
#pragma once

#include <cstdint>
#include <span>

struct CubSurvivalWave {
  std::int32_t type = 0;
  std::int32_t count = 0;
  std::int32_t firstScenario = 0;
  std::int32_t lastScenario = 0;
  std::int32_t pause = 0;
};

// The wave tables of the three survival stages.
std::span<const CubSurvivalWave> CubSurvivalWaves12();
std::span<const CubSurvivalWave> CubSurvivalWaves13();
std::span<const CubSurvivalWave> CubSurvivalWaves14();
