// The referee of the first survival stage: waves of enemies from its table,
// the skill of new enemies rising over time, the end by destruction, by
// leaving the field, by holding out 27000 frames or by beating the last wave.
#pragma once

#include <cstdint>
#include <span>

#include "Object/Concreate/missions/cub_stage_judge01.h"
#include "Object/Concreate/missions/cub_survival_wave.h"

struct CubScenarioCommand;

class CubStageJudge12_CL : public CubStageJudge01_CL {
 public:
  static constexpr std::int32_t kTypeId = 40211;
  static constexpr std::uint32_t kHoldOut = 27000;
  static constexpr std::int32_t kWaveTimeLimit = 26969;

  CubStageJudge12_CL() { InterceptorsLeft = 10; }
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  std::int32_t WaveNumber() const override { return WaveIndex; }

  std::int32_t LastScenario = -1;
  std::uint8_t WaveIndex = 0;
  std::uint32_t WaveDelay = 0;

 protected:
  virtual void SpawnWave();
  virtual std::span<const CubSurvivalWave> Waves() const { return CubSurvivalWaves12(); }
  // The enemies the HUD count starts from.
  virtual std::int32_t StartingEnemies() const { return 13; }
  virtual std::uint32_t SkillStep() const { return 1800; }
  virtual bool SendsInterceptors() const { return true; }
  virtual std::int32_t HoldOutBonus() const { return 0; }
  // Whether the last wave has been beaten.
  virtual bool WavesBeaten() const;
  virtual std::int32_t EnemyLimit() const { return 8; }
  virtual std::int32_t RouteLimit() const { return 1318; }
  // Where a fixed row's units start from, and how far out.
  virtual void FixedRowStart(std::int32_t scenario, CubPose* base, std::int32_t* start) const;
  // The offset of unit i along a heading of 0.
  virtual CubPose UnitOffset(std::int32_t type, std::int32_t i, std::int32_t start) const;

  std::uint32_t InterceptorThreshold() const override { return 675; }
  std::int32_t InterceptorType() const override { return 9990; }
  bool PlacesEye() const override { return false; }
  std::int32_t OutcomeSound(std::uint8_t) const override { return -1; }

  // The object scenario of a wave; a missing or empty one ends the game with
  // the report naming the file.
  CubScenarioCommand* LoadWaveScenario(std::int32_t number);
  // Every unit of the row at its place, each with its own copy of the list.
  void PlaceUnits(const CubSurvivalWave& row, std::int32_t scenario, CubScenarioCommand* list,
                  const CubPose& base, std::int32_t heading, std::int32_t start);
  void CreateUnit(const CubSurvivalWave& row, std::int32_t scenario, CubScenarioCommand* list,
                  const CubPose& at, std::int32_t heading);

 private:
  void RunSurvivalTests(CubObjBase_CL* player, CubGround_CL* ground);
};
