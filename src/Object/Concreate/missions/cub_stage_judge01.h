// The invisible referee of the first mission, and the mechanism the other
// mission and survival judges share: the age gate, the interceptor sent at an
// AH-64D flying too high, the outcome tests, the wind-down with the machine
// brought to rest, and the single outcome step that starts the outcome scene.
#pragma once

#include <cstdint>

#include "Object/cub_obj_billbord.h"

class CubGround_CL;
class CubPlayer_CL;

// How a stage ended; 0 while undecided.
namespace CubStageOutcome {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Destroyed = 1;
inline constexpr std::uint8_t TimeOver = 2;
inline constexpr std::uint8_t OutOfArea = 3;
inline constexpr std::uint8_t CommandLost = 4;
inline constexpr std::uint8_t Cleared = 5;
inline constexpr std::uint8_t ObjectiveLost = 6;
}  // namespace CubStageOutcome

class CubStageJudge01_CL : public CubObjBillbord_CL {
 public:
  static constexpr std::int32_t kTypeId = 40200;
  static constexpr std::int32_t kTimeLimit = 4469;
  // Mission time at which time runs out.
  static constexpr std::uint32_t kTimeUp = 4500;
  static constexpr std::int32_t kCellSize = 3072;
  static constexpr std::int32_t kWindDown = 22;
  static constexpr std::uint32_t kJumpBit = 0x100;
  static constexpr std::int32_t kKeepWhole = 2147483647;
  static constexpr std::int32_t kAlarmNear = 17;  // the louder alarm, nearest the edge
  static constexpr std::int32_t kAlarmFar = 16;

  // The judge's phase, as a reader of the mission sees it.
  enum Phase : std::uint8_t { kNone = 0, kStarting = 1, kWatching = 2, kWindingDown = 3 };

  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;

  // The bound k cells inside the map edges; the product is 32-bit and halved
  // unsigned, as the missions' maps were measured.
  static std::int32_t BoundX(const CubGround_CL& ground, std::uint32_t k);
  static std::int32_t BoundZ(const CubGround_CL& ground, std::uint32_t k);
  static bool Inside(const CubGround_CL& ground, std::int32_t x, std::int32_t z, std::uint32_t k);
  // The outcome scenario of the machine kind, before the outcome's offset.
  static std::int32_t ScenarioBase(std::int32_t machine_kind);
  static std::int32_t ScenarioOffset(std::uint8_t outcome);

  Phase GetPhase() const;
  // The next row of a survival stage's wave table; -1 in the missions.
  virtual std::int32_t WaveNumber() const { return -1; }

  std::uint32_t AltitudeCount = 0;
  std::uint32_t InterceptorsLeft = 1;
  std::int32_t InterceptorId = 0;
  std::int32_t WindDownFrames = 0;
  std::uint8_t Outcome = CubStageOutcome::None;

 protected:
  // Mission frames since the mission scene began, unsigned.
  std::uint32_t MissionTime() const;
  CubObjBase_CL* Player() const;
  CubGround_CL* Ground() const;
  std::int32_t MachineKind(CubObjBase_CL* player) const;

  void InterceptorRule(CubObjBase_CL* player, CubGround_CL* ground, std::uint32_t threshold,
                       std::int32_t type, std::int32_t y);
  void Decide(std::uint8_t outcome);
  // A success: the clear bonus, the play time and the time limit.
  void RecordClear(std::int32_t time_limit);
  // The boundary alarms: outside bound `loud` the near alarm loops, outside
  // `soft` the far one, further in none.
  void SoundAlarms(const CubGround_CL& ground, std::int32_t x, std::int32_t z, std::uint32_t loud,
                   std::uint32_t soft);
  // The play area test with the alarms of the missions: true when outside.
  bool LeftArea(CubObjBase_CL* player, CubGround_CL* ground);
  bool CommandVehicleLost(CubObjBase_CL* player) const;
  // The later missions also lose their command when the train escapes.
  bool CommandOrTrainLost(CubObjBase_CL* player) const;
  bool AllEnemiesDown() const;
  // The jump released, the machine held, the count run down on settled
  // frames; then the outcome step once.
  void WindDown();

  // What the outcome step plays and whether it puts the eye behind the player.
  virtual std::int32_t OutcomeSound(std::uint8_t outcome) const;
  virtual bool PlacesEye() const { return true; }
  // The scenario the outcome step starts.
  virtual std::int32_t OutcomeScenario(std::int32_t machine_kind) const;
  // Runs at the start of the outcome step, before the machine is held.
  virtual void BeforeOutcomeStep() {}
  // Runs after the outcome scenario starts, before the common camera step.
  virtual void PlaceOutcomeCamera() {}
  void OutcomeStep();

  // The outcome tests of the first mission.
  virtual void RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground);
  // The interceptor against an AH-64D flying too high.
  virtual std::uint32_t InterceptorThreshold() const { return 150; }
  virtual std::int32_t InterceptorType() const { return 9989; }
  virtual std::int32_t InterceptorAltitude() const { return -30000; }
  // Radio calls and sounds by the judge's age, from its first frame.
  virtual void TimedCalls();
  // Staged events run before and after the judge's own work, in every frame.
  virtual void EventsFirst(CubObjBase_CL* /*player*/, CubGround_CL* /*ground*/) {}
  virtual void EventsLast() {}
  // The time rule shared by the missions: the short-time call at `call_at`
  // (none when negative) and the outcome at `end_at`.
  void TimeRule(std::int32_t call_at, std::uint32_t end_at, std::uint8_t outcome,
                std::int32_t time_limit);
  void ClearedBy(std::int32_t time_limit);
};
