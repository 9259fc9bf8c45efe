// The referee of the last survival stage: V19E1 machines from every side,
// the table run again from its start under the current logic.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_stage_judge12.h"

class CubStageJudge14_CL : public CubStageJudge12_CL {
 public:
  static constexpr std::int32_t kTypeId = 40213;

  std::int32_t GetTypeId() override { return kTypeId; }

 protected:
  void SpawnWave() override;
  std::span<const CubSurvivalWave> Waves() const override { return CubSurvivalWaves14(); }
  std::int32_t StartingEnemies() const override { return 0; }
  std::uint32_t SkillStep() const override { return 900; }
  bool SendsInterceptors() const override { return false; }
  std::int32_t HoldOutBonus() const override { return 1500; }
  bool WavesBeaten() const override;

 private:
  // The end of the table: 266 (which the 8-bit index never holds) under the
  // current logic, 230 under the older.
  std::uint32_t WaveEnd() const;
};
