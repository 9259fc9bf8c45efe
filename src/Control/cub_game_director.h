// The scene state machine: owns one object per front-end scene, the mission
// HUD and the scenario executor, forwards each frame and each input to the
// current scene, and keeps the mission state the scenes share.
#pragma once

#include <cstdint>

#include "Control/Cockpit/cub_boot.h"
#include "Control/Scene/cub_briefing.h"
#include "Control/Scene/cub_credit.h"
#include "Control/Scene/cub_ending.h"
#include "Control/Scene/cub_gallery.h"
#include "Control/Hud/cub_game_gui.h"
#include "Control/Scene/cub_mission_editor.h"
#include "Control/Scene/cub_result.h"
#include "Control/Scene/cub_score.h"
#include "Control/Scene/cub_select_mission.h"
#include "Control/cub_senario_executant.h"
#include "Control/Scene/cub_settings.h"
#include "Control/Scene/cub_special.h"
#include "Control/Scene/cub_title.h"

class CubSystemManager_CL;
class CubObjBase_CL;

// The class of a destroyed unit, as it reports itself to the kill statistics.
namespace CubKillClass {
inline constexpr std::int32_t Vehicle = 1;  // vehicles and structures
inline constexpr std::int32_t Armoured = 2;
inline constexpr std::int32_t WalkingMachine = 3;
inline constexpr std::int32_t Aircraft = 4;
inline constexpr std::int32_t Facility = 5;
}  // namespace CubKillClass

// Positions in the director's medal statistics, the per-mission facts the
// emblem rules read.
namespace CubMedalStat {
inline constexpr int MissedShot = 0;
inline constexpr int PlayerDamaged = 1;
inline constexpr int FriendlyLost = 2;
inline constexpr int LeftRoute = 3;
inline constexpr int NonMainGunUsed = 4;
inline constexpr int NonMachineGunUsed = 5;
inline constexpr int Resupplied = 6;
inline constexpr int SupplyHeliKeptWaiting = 7;
inline constexpr int QuickStartUp = 8;
inline constexpr int AirKillsOfPlayer = 9;
inline constexpr int GroundKillsOfPlayer = 10;
inline constexpr int DlsOrderedKills = 11;
inline constexpr int TopAttackKills = 12;
inline constexpr int CloseRangeKills = 13;
inline constexpr int BeyondVisualKills = 14;
inline constexpr int LongRangeKills = 15;
inline constexpr int UndetectedKills = 16;
inline constexpr int SupportAttackKills = 17;
inline constexpr int TargetLostToOthers = 18;
inline constexpr int MissilesEvaded = 19;
inline constexpr int GlidingMachineKills = 20;
}  // namespace CubMedalStat

// A route start that units without a route may take (the scenario's AVWP).
struct CubRouteStart {
  std::int32_t script = 0;
  std::int32_t x = 0, y = 0, z = 0;
  CubRouteStart* next = nullptr;
};

class CubGameDirector_CL {
 public:
  static constexpr int kHiddenFlagCount = 12;
  static constexpr int kMedalStatCount = 21;

  CubGameDirector_CL();
  virtual ~CubGameDirector_CL();
  CubGameDirector_CL(const CubGameDirector_CL&) = delete;
  CubGameDirector_CL& operator=(const CubGameDirector_CL&) = delete;

  void Reset(CubSystemManager_CL* root);
  std::int32_t GetState() const { return SceneState; }
  void SetState(std::int32_t state);
  // The scene script of a mission played with a machine kind.
  static std::int32_t MissionScenario(std::int32_t mission, std::int32_t kind);
  void Update();
  void Draw();
  void OnKeysPressed(std::uint32_t word);
  void OnKeysHeld(std::uint32_t word);
  void OnKeysReleased(std::uint32_t word);
  void OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y, std::uint8_t flags);
  void BeginModalWait();
  void SetKeyNextWait(std::uint8_t on) { KeyNextWait = on; }

  // The typed-key record of the title screen: the character of every key
  // released since the last frame joins the typed buffer.
  void TrackTypedKeys(const char* key_states);
  bool MatchTypedCode(const char* code) const;
  void ClearTypedKeys();
  // The skill level the enemies of the current mission get, by mission number.
  void SetSkillLevel();
  void SetClearBonus(std::int32_t points) { ClearBonus = points; }
  std::int32_t GetClearBonus() const { return ClearBonus; }
  // Frees the route-start list.
  void ClearRouteStarts();

  // The kill report every unit and destructible structure sends when it is
  // destroyed; attacker type 0 is the player's machine.
  void OnObjectDestroyed(CubObjBase_CL* object, std::int32_t attacker_id,
                         std::int32_t attacker_type, std::int32_t kill_class);
  // Derives the special-option unlock flags from the cleared missions and saves them.
  void UpdateUnlocks(std::int32_t ignored);

  // 1.
  CubSystemManager_CL* Root = nullptr;
  // 2. Mission state (part one).
  std::int32_t ClearBonus = 0;
  std::int32_t RadioCooldownA = 0;
  std::int32_t RadioCooldownB = 0;
  // 3. Typed-key record.
  char KeyStates[256] = {};
  char TypedBuffer[16] = {};
  // 4-6.
  CubSenarioExecutant_CL Executant;
  CubGameGui_CL GameGui;
  CubTitle_CL Title;
  CubSettings_CL Settings;
  CubSelectMission_CL SelectMission;
  CubResult_CL Result;
  CubEnding_CL Ending;
  CubCredit_CL Credit;
  CubSpecial_CL Special;
  CubGallery_CL Gallery;
  CubScore_CL Score;
  CubBriefing_CL Briefing;
  CubBoot_CL Boot;
  CubMissionEditor_CL MissionEditor;
  // 7-10.
  std::int32_t SceneState = 0;
  std::int32_t SceneFrameCount = 0;
  std::uint8_t ModalWait = 0;
  std::uint8_t KeyNextWait = 0;
  // 11. Mission state (part two).
  std::int32_t FriendlyAliveCount = 0;
  std::int32_t EnemyAliveCount = 0;
  std::int32_t OtherKills = 0;
  std::int32_t WalkingMachineKills = 0;
  std::int32_t AircraftKills = 0;
  std::int32_t DamagePenalty = 0;
  std::int32_t DamageTaken = 0;
  std::int32_t PlayTime = 0;
  std::int32_t TimeLimit = 0;
  std::uint8_t SkillLevel = 1;
  std::uint8_t EventFlagA = 0;
  std::uint8_t EventFlagB = 0;
  std::uint8_t MachineKind = 0;
  std::uint8_t MachineColour = 0;
  std::uint8_t MissionNumber = 0;
  std::uint8_t LastMission = 255;
  std::uint8_t HiddenFlags[kHiddenFlagCount + 1] = {};  // flags 1..12; [0] unused
  std::uint8_t StateChanged = 0;                         // 12.
  std::uint8_t WireFrame = 0;
  std::uint8_t MissionCleared = 0;
  std::uint8_t SavedMachineKind = 0;
  std::uint8_t SavedColour = 0;
  std::uint8_t SavedMission = 0;
  std::uint32_t UnlockFlags = 0;
  std::uint32_t NewUnlocks = 0;
  CubRouteStart* RouteStarts = nullptr;  // 13.
  std::int32_t WheelNotches = 0;           // 14.
  std::uint8_t MedalStats[kMedalStatCount] = {};
  std::uint8_t SavedCameraMode = 0;  // 15.
  std::uint32_t TurretTurnFrames = 0;  // player counter E: frames with the upper body turned
  std::uint32_t JumpFrames = 0;        // player counter F: frames of jump use
  std::int32_t SavedLocalTop = 0;
  std::int32_t SavedLocalCursor = 0;
  std::int32_t ObjectCommandValues[3] = {};

  // Hidden-mode flag 9: the save, score, emblem and special files are not written.
  bool SavingOff() const { return HiddenFlags[9] != 0; }
  // Hidden-mode flag 6: the special options offer every machine.
  bool AllMachinesOpen() const { return HiddenFlags[6] != 0; }

 private:
  void ResetMissionState();
  // On the title's decide release: applies the first hidden-mode code the
  // typed buffer ends in; false when none does.
  bool ApplyHiddenCode();
  void QueueRadio(std::int32_t message, std::int32_t sender);
  void AddPlayerKill(std::int32_t kill_class);
  void EnterMission();
  void DispatchToPlayer(int kind, std::uint32_t word, std::uint8_t injected, std::int32_t x,
                        std::int32_t y, std::uint8_t flags);
};
