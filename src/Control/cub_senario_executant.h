// Runs the scene script of the current scene, frame by frame, and parses and
// caches the scene, object and motion scripts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Control/cub_scenario_command.h"
#include "Object/cub_types.h"

class CubSystemManager_CL;

class CubSenarioExecutant_CL {
 public:
  static constexpr int kCacheSize = 300;
  static constexpr int kConditionLevels = 64;
  static constexpr std::size_t kMaxLineLength = 511;  // bytes before the line end
  static constexpr std::int32_t kStickyNumber = 99999;

  struct CacheEntry {
    std::int32_t number = 0;
    CubScenarioCommand* list = nullptr;
  };

  CubSenarioExecutant_CL();
  virtual ~CubSenarioExecutant_CL();
  CubSenarioExecutant_CL(const CubSenarioExecutant_CL&) = delete;
  CubSenarioExecutant_CL& operator=(const CubSenarioExecutant_CL&) = delete;

  // A scene change: empties the caches and runs scene script `number` (or 99999
  // once a script has gone there) from frame 0.
  void Start(CubSystemManager_CL* root, std::int32_t number);
  void Start(std::int32_t number) { Start(Root, number); }
  // Scene script Number + 1 from frame 0; the caches stay.
  void NextScenario();
  // Scene script `number` from frame 0; the caches stay.
  void StartScenario(std::int32_t number);
  // One frame of the running script.
  void Step();

  // Loaders. The object and motion lists returned belong to the caller.
  void LoadScenario(std::int32_t number);
  // Whether scene script `number` is there for LoadScenario to read.
  static bool HasScenario(std::int32_t number);
  CubScenarioCommand* LoadObjectScenario(std::int32_t number);
  CubScenarioCommand* LoadJointScenario(std::int32_t number);
  // Told the number of every motion script loaded (a test seam).
  void SetMotionLoadObserver(std::function<void(std::int32_t)> observer) {
    MotionLoadObserver = std::move(observer);
  }
  CubScenarioCommand* CopyCommandList(const CubScenarioCommand* list);
  static void FreeCommandList(CubScenarioCommand* list) { CubFreeCommandList(list); }

  // One line of text: a new node, or null for a line without a leading number.
  // Any other malformed line is fatal.
  CubScenarioCommand* ParseLine(const char* line);
  // Token readers: true and the position after the token, or false.
  static bool ParseNumber(const char* text, const char** end, std::int32_t* value);
  static bool ParseTarget(const char* text, const char** end, std::int32_t* target);
  static bool ParseWord(const char* text, const char** end, std::int32_t* code);
  static bool ParseString(const char* text, const char** end, char** string);

  // Handlers: true lets the walk go on, false ends this frame's walk.
  bool ExecuteSen(CubScenarioCommand* command);
  bool ExecuteSceneCommand(CubScenarioCommand* command);

  // The vector turned by the angles (each wrapped first) as the common
  // calculations turn a model offset into the world; the angles stay as given.
  static void TurnVector(CubPose* vector, const CubAngles& angles);
  // Pitch and heading under which `target` is seen from `source`, roll 0.
  static CubAngles LookAngles(const CubPose& source, const CubPose& target);

  // The real path of a file that a script string names, or nothing: script
  // text may only reach files below the game's data folders.
  static std::optional<std::string> ResolveDataFile(const char* name);
  // Whether a script string names a file below a data folder, whether or not
  // the file is there.
  static bool IsDataFileName(const char* name);

  std::uint32_t GetFrameCount() const { return FrameCount; }
  const CubScenarioCommand* GetRunningList() const { return Commands; }
  std::int32_t GetDepth() const { return Depth; }
  bool GetCondition() const { return Conditions[Depth] != 0; }
  int GetObjectCacheCount() const { return ObjectCacheCount; }
  int GetJointCacheCount() const { return JointCacheCount; }

  CubSystemManager_CL* Root = nullptr;
  std::int32_t Number = 0;
  // Pictures made by TIMG and BIMG so far; each stands 2000 right of the last.
  std::int32_t PictureCount = 0;

 private:
  enum class Kind { Scene, Object, Motion };

  [[noreturn]] void Fail(const char* message, int line);
  void ResetConditions();
  void FreeCaches();
  bool Dispatch(CubScenarioCommand* command);
  bool PushCondition(std::uint32_t value, std::int32_t op, std::uint32_t reference);
  CubScenarioCommand* ParseFile(std::FILE* file);
  CubScenarioCommand* LoadCached(Kind kind, std::int32_t number);

  // The scene commands, one handler per target.
  bool ExecutePly(CubScenarioCommand* command);
  bool ExecuteCmr(CubScenarioCommand* command);
  bool ExecuteObj(CubScenarioCommand* command);
  bool ExecuteScr(CubScenarioCommand* command);
  bool ExecuteBgm(CubScenarioCommand* command);
  bool ExecuteSnd(CubScenarioCommand* command);
  void CreatePicture(const CubScenarioCommand& command, bool anchored);

  CubScenarioCommand* Commands = nullptr;  // the running list, owned
  CubScenarioCommand* Resume = nullptr;    // first node not finished; null = the head
  CacheEntry ObjectCache[kCacheSize];
  int ObjectCacheCount = 0;
  CacheEntry JointCache[kCacheSize];
  int JointCacheCount = 0;
  std::function<void(std::int32_t)> MotionLoadObserver;
  std::uint8_t Conditions[kConditionLevels] = {1};
  std::int32_t Depth = 0;
  std::uint32_t FrameCount = 0;
};
