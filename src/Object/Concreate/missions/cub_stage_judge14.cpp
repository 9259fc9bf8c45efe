/*
 * Spawns rows of a survival table around the player's field, with its own end of table for each
 * logic version. SpawnWave takes the place of the inherited one but keeps its use of WaveIndex,
 * WaveDelay and the list handed to CreateUnit.
 */
#include "Object/Concreate/missions/cub_stage_judge14.h"

#include "Control/cub_system_manager.h"
#include "kit/kit.h"

std::uint32_t CubStageJudge14_CL::WaveEnd() const {
  return System->LogicVersion >= 105 ? 266u : 230u;
}

bool CubStageJudge14_CL::WavesBeaten() const {
  // Can't come true while WaveEnd is 266, since WaveIndex stops at 255; with 230 it can.
  return WaveIndex >= WaveEnd() && System->Director.EnemyAliveCount == 0;
}

void CubStageJudge14_CL::SpawnWave() {
  if (WaveIndex >= WaveEnd() || System->Director.EnemyAliveCount >= 20) return;
  if (WaveDelay != 0) {
    --WaveDelay;
    return;
  }
  // With an end of 266 the index runs through 0 to 255, so the table needs at least 256 rows.
  const CubSurvivalWave& row = Waves()[WaveIndex];
  const std::int32_t scenario = row.firstScenario + GetRand(row.lastScenario - row.firstScenario);
  LastScenario = scenario;
  CubScenarioCommand* list = LoadWaveScenario(scenario);
  CubPose base;
  base.z = 200000;
  CubAngles bearing;
  bearing.heading = GetRand(36000);
  // Turning a point 200000 out by a random bearing puts the row somewhere on a circle round the
  // origin.
  CubCommonCalc_CL::RotateVector(&base, &bearing);
  CubAngles towards;
  CubCommonCalc_CL::DirectionTo(CubPose{}, base, &towards);
  for (std::int32_t i = 0; i < row.count; ++i) {
    CubPose at = base;
    at.x = base.x + GetRand(20000) - 10000;
    at.z = base.z + GetRand(20000) - 10000;
    CreateUnit(row, scenario, i == 0 ? list : LoadWaveScenario(scenario), at, towards.heading);
  }
  if (row.count <= 0) CubFreeCommandList(list);
  WaveDelay = static_cast<std::uint32_t>(row.pause);
  // The 8-bit index runs past 255 back to 0: the table starts again.
  ++WaveIndex;
}
