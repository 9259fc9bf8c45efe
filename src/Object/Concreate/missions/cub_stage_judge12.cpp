/*
 * Runs a survival stage in which rows of a wave table are spawned one after another until the
 * player falls, leaves, holds out or beats the table. Update drives each frame: skill, SpawnWave,
 * interceptors, outcome tests, then WindDown. SpawnWave chooses a scenario and a place, PlaceUnits
 * spreads the row, and CreateUnit hands each unit its command list. The virtual methods let
 * derived stages change the table, limits and layout without touching this loop.
 */
#include "Object/Concreate/missions/cub_stage_judge12.h"

#include <cstdio>

#include "Control/cub_scenario_command.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace {

constexpr char kSource[] = "Object\\Concreate\\cub_stage_judge12";
constexpr int kLineEmptyWave = 212;
constexpr std::int32_t kAh64d = 90001;

CubPose Point(std::int32_t x, std::int32_t y, std::int32_t z) {
  CubPose p;
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

}  // namespace

void CubStageJudge12_CL::Update() {
  CubObjBase_CL* player = Player();
  CubGround_CL* ground = Ground();
  CubGameDirector_CL& director = System->Director;
  if (Age == 1) {
    // Set at age 1, while waves start at age 2, so the starting figure can't wipe out a count of
    // spawned units.
    director.EnemyAliveCount = StartingEnemies();
    director.GameGui.KillCounterShown = 1;
  }
  if (Age % SkillStep() == 0 && director.SkillLevel < 10) ++director.SkillLevel;
  if (Age >= 2) {
    SpawnWave();
    if (SendsInterceptors() && player && ground && MachineKind(player) == kAh64d)
      InterceptorRule(player, ground, InterceptorThreshold(), InterceptorType(),
                      InterceptorAltitude());
    if (Outcome == CubStageOutcome::None && player && ground) RunSurvivalTests(player, ground);
    // Outcome is read again, so winding down begins in the same frame in which a test settles it.
    if (Outcome != CubStageOutcome::None) WindDown();
  }
  // Calls the further base class by name, so whatever CubStageJudge01_CL does in its own Update is
  // skipped.
  CubObjBillbord_CL::Update();
}

void CubStageJudge12_CL::RunSurvivalTests(CubObjBase_CL* player, CubGround_CL* ground) {
  CubGameDirector_CL& director = System->Director;
  const std::uint32_t t = MissionTime();
  // Play time and limit get the same value, the moment of the end.
  const auto end_at = [&](std::uint8_t outcome) {
    Decide(outcome);
    director.PlayTime = static_cast<std::int32_t>(t);
    director.TimeLimit = static_cast<std::int32_t>(t);
  };
  if (player->GetHitPoints() == 0) end_at(CubStageOutcome::Destroyed);
  if (LeftArea(player, ground)) end_at(CubStageOutcome::OutOfArea);
  if (t >= kHoldOut) {
    end_at(CubStageOutcome::Cleared);
    if (HoldOutBonus() != 0) director.SetClearBonus(HoldOutBonus());
  }
  if (WavesBeaten()) ClearedBy(kWaveTimeLimit);
}

bool CubStageJudge12_CL::WavesBeaten() const {
  // WaveIndex has 8 bits, so this can come true only for a table of at most 255 rows.
  return WaveIndex >= Waves().size() && System->Director.EnemyAliveCount == 0;
}

CubScenarioCommand* CubStageJudge12_CL::LoadWaveScenario(std::int32_t number) {
  // A missing file is reported by the loader itself.
  CubScenarioCommand* list = System->Director.Executant.LoadObjectScenario(number);
  if (list) return list;
  char path[64];
  std::snprintf(path, sizeof path, "./obj_senario/ObjSenario%05d.sen", number);
  System->FatalLog("ウェーブのオブジェクト用シナリオにコマンドがありません。", kSource,
                   kLineEmptyWave);
  System->LogTrace(path);
  // Callers use the list without a null test, so this function must not return without one.
  CubEndProcess();
}

void CubStageJudge12_CL::FixedRowStart(std::int32_t, CubPose* base, std::int32_t* start) const {
  *base = CubPose{};
  *start = 300000;
}

CubPose CubStageJudge12_CL::UnitOffset(std::int32_t, std::int32_t i, std::int32_t start) const {
  // Units line up one behind another: with start 300000, unit 2 sits at z -320000.
  return Point(0, 0, -(start + 10000 * i));
}

void CubStageJudge12_CL::SpawnWave() {
  const std::span<const CubSurvivalWave> waves = Waves();
  // The limit holds back the start of a row, not its size: with a limit of 8 and 7 alive, a row of
  // 4 still comes whole. The pause below does not run down while the field is full.
  if (WaveIndex >= waves.size() || System->Director.EnemyAliveCount >= EnemyLimit()) return;
  if (WaveDelay != 0) {
    --WaveDelay;
    return;
  }
  const CubSurvivalWave& row = waves[WaveIndex];
  std::int32_t scenario = row.firstScenario;
  CubScenarioCommand* list = nullptr;
  CubPose base;
  std::int32_t heading = 0;
  std::int32_t start = 0;
  if (row.firstScenario < RouteLimit()) {
    // Never the same route twice running.
    do {
      scenario = row.firstScenario + GetRand(row.lastScenario - row.firstScenario);
    } while (scenario == LastScenario);
    LastScenario = scenario;
    list = LoadWaveScenario(scenario);
    // A route row starts at the position held in its first command; the heading is the direction
    // from the origin to that point.
    base = Point(list->params[3], list->params[4], list->params[5]);
    CubAngles towards;
    CubCommonCalc_CL::DirectionTo(CubPose{}, base, &towards);
    heading = towards.heading;
  } else {
    list = LoadWaveScenario(scenario);
    FixedRowStart(scenario, &base, &start);
    heading = GetRand(36000);
  }
  PlaceUnits(row, scenario, list, base, heading, start);
  // A pause of 3 uses up the next three calls, and the row after it comes on the fourth.
  WaveDelay = static_cast<std::uint32_t>(row.pause);
  ++WaveIndex;
}

void CubStageJudge12_CL::PlaceUnits(const CubSurvivalWave& row, std::int32_t scenario,
                                    CubScenarioCommand* list, const CubPose& base,
                                    std::int32_t heading, std::int32_t start) {
  for (std::int32_t i = 0; i < row.count; ++i) {
    CubPose at = UnitOffset(row.type, i, start);
    CubAngles turn;
    turn.heading = heading;
    // Turned about the origin first and moved to the base afterwards; the other order would swing
    // the base round as well.
    CubObjBase_CL::RotateVector(&at, &turn);
    at.x += base.x;
    at.y += base.y;
    at.z += base.z;
    // The first unit takes the list already loaded and the others load their own, so a row of 3
    // loads twice more here.
    CreateUnit(row, scenario, i == 0 ? list : LoadWaveScenario(scenario), at, heading);
  }
  // With no unit to take the list, it is freed here.
  if (row.count <= 0) CubFreeCommandList(list);
}

void CubStageJudge12_CL::CreateUnit(const CubSurvivalWave& row, std::int32_t scenario,
                                    CubScenarioCommand* list, const CubPose& at,
                                    std::int32_t heading) {
  CubAngles facing;
  facing.heading = 18000 - heading;
  CubObjBase_CL* unit = System->ObjectFactory.CreateObject(row.type, at, facing, 0);
  unit->SetScenario(list, scenario);
}
