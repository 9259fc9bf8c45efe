// The root object: owns every manager for the whole run, holds the settings in
// force, the key table, the frame counter and the logic version, and writes the
// error log.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "Control/cub_camera.h"
#include "Control/cub_common_calc.h"
#include "Control/cub_draw_list.h"
#include "Control/cub_game_director.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_object_manager.h"
#include "Control/Replay/cub_replay.h"
#include "Control/Sound/cub_sound_manager.h"

// A medal record of the result, score and mission-select scenes.
class CubVLSimInetControl_CL;

struct CubEmblemRecord {
  std::uint16_t count = 0;
  std::uint8_t newFlag = 0;
  std::int32_t value = 0;
};

// Ends the process after a fatal report, with status 1. Tests replace the
// ending with a handler that throws CubProcessEnded (it must not return).
[[noreturn]] void CubEndProcess();
struct CubProcessEnded {};
void SetCubEndProcessHandler(std::function<void()> handler);

// The last report FatalLog or FatalLogValue was asked for, kept even when the
// log cannot be opened, so whoever stops the ending can tell why the run ended.
struct CubFatalReport {
  std::string source;
  std::int32_t line = 0;
  std::string message;  // code page 932
};
CubFatalReport& CubLastFatalReport();

class CubSystemManager_CL {
 public:
  static constexpr int kColorCount = 255;
  static constexpr int kKeyRows = 49;
  static constexpr int kMachineKinds = 6;
  static constexpr int kEmblemsPerKind = 616;
  static constexpr std::int32_t kLogicVersion = 105;

  CubSystemManager_CL();
  virtual ~CubSystemManager_CL();
  CubSystemManager_CL(const CubSystemManager_CL&) = delete;
  CubSystemManager_CL& operator=(const CubSystemManager_CL&) = delete;

  virtual void Reset();
  void RunFrame();

  void OnKeysPressed(std::uint32_t word);
  void OnKeysHeld(std::uint32_t word);
  void OnKeysReleased(std::uint32_t word);
  void OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y, std::uint8_t flags);
  void InjectKeys(std::uint32_t word) { InjectedKeyBits |= word; }
  void InjectAnalog(std::uint32_t bits, std::int32_t dx, std::int32_t dy);
  std::uint32_t TakeInjectedKeys();
  std::uint32_t TakeInjectedAnalog(std::int32_t* x, std::int32_t* y);

  void BuildColorTable();

  // Error log "error_v300.log". The callers of the fatal reports then end the
  // process (Fatal and FatalValue do both).
  void FatalLog(const char* message, const char* source, int line);
  void FatalLogValue(const char* message, const char* source, int line, int value);
  [[noreturn]] void Fatal(const char* message, const char* source, int line);
  [[noreturn]] void FatalValue(const char* message, const char* source, int line, int value);
  void LogTrace(const char* text);

  // 1. Injected input.
  std::uint32_t InjectedKeyBits = 0;
  std::uint32_t InjectedPointerBits = 0;
  std::int32_t InjectedPointerX = 0;
  std::int32_t InjectedPointerY = 0;
  // 2-10.
  CubGameDirector_CL Director;
  CubObjectManager_CL ObjectManager;
  CubObjectFactory_CL ObjectFactory;
  CubDrawList_CL DrawList;
  CubSoundManager_CL SoundManager;
  CubCamera_CL Camera;
  CubReplay_CL Replay;
  CubCommonCalc_CL CommonCalc;
  // Held through a pointer so that tests can stand in a service of their own.
  std::unique_ptr<CubVLSimInetControl_CL> InetControl;
  // 11. Colours of flat quads: red, green, blue, 0.
  std::uint8_t ColorTable[kColorCount][4] = {};
  // 12. Settings in force and per-run flags.
  std::int32_t MouseSpeed = 0;
  std::int32_t DlsSpeed = 0;
  std::uint8_t PitchReverse = 0;
  std::uint8_t FullScreen = 0;
  std::uint8_t AppliedScreenMode = 0;
  std::uint8_t MoveStyle = 0;
  std::uint8_t TurnStyle = 0;
  std::uint8_t TurretStyle = 0;
  std::uint8_t WeaponChangeStyle = 0;
  std::uint8_t ZoomStyle = 0;
  std::uint8_t BootOn = 0;
  std::uint8_t HintOn = 0;
  std::uint8_t BlueCockpit = 0;
  std::uint8_t ReplayPlayback = 0;  // the next mission plays a replay back
  std::uint8_t FrameSkip = 0;
  std::uint8_t FastForward = 0;
  std::uint8_t NewEmblemFlag = 0;
  std::uint8_t SwapRightStick = 0;
  std::uint8_t YawReverse = 0;
  std::uint8_t WingMode = 0;
  std::uint8_t GearMode = 0;
  // 13-16.
  std::int32_t KeyTable[kKeyRows] = {};
  std::int32_t FrameCounter = 31;
  std::int32_t LogicVersion = kLogicVersion;
  CubEmblemRecord EmblemTable[kMachineKinds][kEmblemsPerKind];
  // The position an object last published with its BCON command; the
  // camera's BLOK command turns toward it.
  CubPose BeaconPoint;

 private:
  void WriteReportHead(std::FILE* f);
};

// Appends a line of the text and ", %d" for each value to the error log.
void AppendErrorNumbers(const char* text, const std::int32_t* values, int count);
