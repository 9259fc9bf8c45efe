// Runs the real game headless: a working directory, the virtual clock, input
// scripted per pass, pictures of chosen frames and a summary of the run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CubObjBase_CL;
#include "Control/cub_system_manager.h"
#include "kit/kit_test.h"

namespace harness {

// One scripted input event, applied at the start of pass `pass` (1 = the first).
struct InputEvent {
  int pass = 0;
  enum Kind { kKey, kMouse, kButton, kWheel, kPad, kStick, kText, kClose } kind = kKey;
  int a = 0, b = 0, c = 0, d = 0;  // key code / dx / button bit / notches / pad bit / sticks
  bool down = false;
  std::string text;  // code page 932
};

// Parses the input script format, one event a line:
//   FRAME key CODE down|up     FRAME mouse DX DY       FRAME button N down|up
//   FRAME wheel N              FRAME pad N down|up     FRAME stick LX LY RX RY
//   FRAME text STRING          FRAME close
// Events of one pass are handled in their order; a key's down and up in the
// same pass is a tap shorter than a frame. Blank lines and lines starting with
// '#' are skipped. Returns false and sets `error` ("line N: ...") on a
// malformed line.
bool ParseInputScript(const std::string& text, std::vector<InputEvent>* events, std::string* error);

// Hands one event to the kit as the scripted input of the pass being started;
// for input decided while the game runs (from RunOptions::on_pass).
void ApplyInput(const InputEvent& event);

struct Shot {
  int pass;
  std::string png_path;
};

struct RunOptions {
  std::string data_dir;         // the game's working directory
  int frames = 0;               // passes to run; 0 = until the game ends
  std::vector<InputEvent> input;
  std::vector<Shot> shots;
  std::string date = "2026-01-01T12:00:00";
  bool log_calls = false;
  unsigned log_categories = kit::test::kAllCalls;  // what the call log keeps
  // After start-up, the mission state takes `mission` and `kind` and the
  // director enters `enter_state` (-1: stay on the title), as if the front
  // end had chosen it.
  int enter_state = -1;
  int mission = 0;
  int kind = 0;
  // Called at the start of every pass after the scripted input was applied.
  std::function<void(int pass)> on_pass;
  // Whether the run keeps the state summary (RunResult::state). Reading it at
  // every pass is a fifth of a long mission's time; runs that judge the game
  // by their own look at it go without.
  bool summary = true;
};

struct RunResult {
  int exit_status = 0;  // what the game's entry function returned, as a process status
  int passes = 0;
  // Set when a fatal report ended the run: the caller's process-ending
  // handler threw CubProcessEnded, and exit_status is 1.
  std::optional<CubFatalReport> fatal;
  std::vector<std::string> missing_files;
  std::vector<std::string> shots_missing;  // shots whose pass was never reached
  std::string error;                        // set when the run could not start
  std::map<std::string, std::string> state;  // the game's state at the last pass, as JSON values
};

// Runs the game's entry function headless in options.data_dir. The process's
// working directory is restored afterwards.
RunResult Run(const RunOptions& options);

// Options that enter mission `mission` in the machine of `kind` straight from
// start-up, in the game folder `data_dir`, for at most `frames` passes.
RunOptions MissionRun(const std::string& data_dir, int mission, int kind, int frames);

// Keys of the state summary read from the running game: name -> JSON value;
// an empty value leaves the key out
// text. Read at every pass while the root object exists.
using StateFields = std::map<std::string, std::function<std::string(CubSystemManager_CL&)>>;
StateFields& ExtraStateFields();

// The distance from an object's position to the farthest corner of its
// bounding box, rounded up: what a part of its machine must stay within.
std::int64_t BoundingRadius(CubObjBase_CL* object);

// The JSON state summary of a finished run.
std::string StateJson(const RunResult& result);

// The sound and music lines of the call log: "PASS NAME ARGS".
std::string SoundLog();

// Escapes text (code page 932 is converted to UTF-8) as a JSON string.
std::string JsonString(const std::string& cp932_text);

// A fresh temporary directory holding a copy of the assembled game folder
// (or empty when `copy_game` is false); removed on destruction.
class TempGameDir {
 public:
  explicit TempGameDir(bool copy_game = true);
  ~TempGameDir();
  TempGameDir(const TempGameDir&) = delete;
  TempGameDir& operator=(const TempGameDir&) = delete;
  const std::string& path() const { return path_; }
  void WriteFile(const std::string& relative, const std::string& bytes) const;

 private:
  std::string path_;
};

// A working folder for one run: the scripts copied (a test may write over
// them), the pictures, sounds and music linked, since a full copy per run
// would cost more than the run itself.
class LinkedGameDir {
 public:
  LinkedGameDir();
  const std::string& path() const { return dir_.path(); }
  void WriteFile(const std::string& relative, const std::string& bytes) const {
    dir_.WriteFile(relative, bytes);
  }

 private:
  TempGameDir dir_{false};
};

// Resets the kit's seams and starts it headless on the virtual clock at 0.
bool StartHeadlessKit();

// The assembled game folder of the build (build/game).
std::string GameFolder();

// Changes the working directory for a scope.
class ScopedCwd {
 public:
  explicit ScopedCwd(const std::string& dir);
  ~ScopedCwd();
  ScopedCwd(const ScopedCwd&) = delete;
  ScopedCwd& operator=(const ScopedCwd&) = delete;

 private:
  std::string previous_;
};

}  // namespace harness
