// The referee of the second survival stage: more enemies at once, transports
// that drop walking machines, a clear bonus for holding out.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_stage_judge12.h"

class CubStageJudge13_CL : public CubStageJudge12_CL {
 public:
  static constexpr std::int32_t kTypeId = 40212;

  std::int32_t GetTypeId() override { return kTypeId; }

 protected:
  std::span<const CubSurvivalWave> Waves() const override { return CubSurvivalWaves13(); }
  std::int32_t StartingEnemies() const override { return 7; }
  std::int32_t HoldOutBonus() const override { return 1500; }
  std::int32_t EnemyLimit() const override { return 15; }
  std::int32_t RouteLimit() const override { return 1468; }
  void FixedRowStart(std::int32_t scenario, CubPose* base, std::int32_t* start) const override;
  CubPose UnitOffset(std::int32_t type, std::int32_t i, std::int32_t start) const override;
};
