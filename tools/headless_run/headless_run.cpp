// headless_run: runs the game without a window for a number of passes of its
// main loop, with scripted input, and writes pictures of chosen frames, a JSON
// summary and the sound call log.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Control/cub_system_manager.h"
#include "tests/harness/harness.h"

namespace {

const char kUsage[] =
    "usage: headless_run --data DIR [--frames N] [--input FILE] [--shot N:FILE.png]...\n"
    "                    [--state FILE.json] [--log FILE] [--date YYYY-MM-DDTHH:MM:SS]\n"
    "                    [--enter S [--mission M] [--kind K]]\n"
    "\n"
    "Runs the game in DIR for N passes of its main loop (or until it ends) on a\n"
    "virtual clock, and exits with the game's own status.\n"
    "  --input FILE   input events, one a line: FRAME key CODE down|up, FRAME mouse DX DY,\n"
    "                 FRAME button N down|up (N = 1 left, 2 right, 4 middle), FRAME wheel N,\n"
    "                 FRAME pad N down|up, FRAME stick LX LY RX RY, FRAME text STRING,\n"
    "                 FRAME close. FRAME is the pass (1 = the first) the event starts;\n"
    "                 a key's down and up in one pass is a tap shorter than a frame.\n"
    "  --shot N:FILE  writes the frame shown after pass N as a PNG (repeatable)\n"
    "  --state FILE   writes a JSON summary of the run\n"
    "  --log FILE     writes the sound and music calls: pass, call, arguments\n"
    "  --date D       the local date and time the game sees (default 2026-01-01T12:00:00)\n"
    "  --enter S [--mission M] [--kind K]\n"
    "                 after start-up, mission M and machine kind K are chosen and the\n"
    "                 game enters scene state S, as if the front end had chosen it;\n"
    "                 M and K are 0..255\n"
    "\n"
    "A run that ends on a fatal report still writes --state (with \"fatal\": source,\n"
    "line, message) and --log, and exits with status 1.\n";

// False means the file could not be opened, and out is then left untouched. An empty file counts
// as read and gives an empty string.
bool ReadFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  *out = ss.str();
  return true;
}

// Replaces whatever the file held. A path that cannot be opened leaves the stream failed, so the
// result is false without a separate check.
bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// Accepts a whole decimal number from 0 to 100000000 and writes out only on success. The cap keeps
// the cast to int in range; a number too big for long is clamped by strtol to its maximum, which
// the cap then refuses.
bool ParseCount(const char* s, int* out) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  // strtol reads an empty string as 0 with end on the terminator, so emptiness needs its own test.
  // "12x" stops at the x and is refused.
  if (*s == '\0' || *end != '\0' || v < 0 || v > 100000000) return false;
  *out = static_cast<int>(v);
  return true;
}

// Hands back 2 so that main can report and leave in one return statement.
int Fail(const std::string& why) {
  std::cerr << "headless_run: " << why << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  harness::RunOptions options;
  std::string state_path, log_path;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves i onto the option's value, so the loop's own step then goes past it. Gives null when
    // the option is the last argument, which callers must test before using the pointer.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--data") {
      const char* v = value();
      if (!v) return Fail("--data needs a folder");
      options.data_dir = v;
    } else if (arg == "--frames") {
      const char* v = value();
      if (!v || !ParseCount(v, &options.frames)) return Fail("--frames needs a count");
    } else if (arg == "--input") {
      const char* v = value();
      std::string text, error;
      if (!v || !ReadFile(v, &text)) return Fail("cannot read the input file");
      // Parsed while the arguments are read, so a bad script ends the tool before the game starts.
      if (!harness::ParseInputScript(text, &options.input, &error))
        return Fail(std::string(v) + ": " + error);
    } else if (arg == "--shot") {
      const char* v = value();
      std::string s = v ? v : "";
      // Only the first colon splits, so "120:C:/a.png" gives pass 120 and the file "C:/a.png".
      size_t colon = s.find(':');
      int pass = 0;
      // "5:" fails for want of a file name, and ":a.png" because ParseCount refuses the empty
      // count. A missing value became an empty string above and fails for want of a colon.
      if (colon == std::string::npos || !ParseCount(s.substr(0, colon).c_str(), &pass) ||
          colon + 1 >= s.size())
        return Fail("--shot needs N:FILE.png");
      options.shots.push_back({pass, s.substr(colon + 1)});
    } else if (arg == "--state") {
      const char* v = value();
      if (!v) return Fail("--state needs a file");
      state_path = v;
    } else if (arg == "--log") {
      const char* v = value();
      if (!v) return Fail("--log needs a file");
      log_path = v;
      // Only what the file gets: drawing calls would cost hundreds of KB a pass.
      options.log_calls = true;
      options.log_categories = kit::test::kSoundCalls;
    } else if (arg == "--enter" || arg == "--mission" || arg == "--kind") {
      const char* v = value();
      int n = 0;
      // The game keeps mission and machine kind in a byte: refuse rather than wrap.
      const bool byte = arg != "--enter";
      // 256 passes ParseCount but is refused for --mission and --kind, while --enter takes
      // whatever ParseCount allows.
      if (!v || !ParseCount(v, &n) || (byte && n > 255))
        return Fail(arg + (byte ? " must be a number 0..255" : " needs a number"));
      if (arg == "--enter") options.enter_state = n;
      else if (arg == "--mission") options.mission = n;
      else options.kind = n;
    } else if (arg == "--date") {
      const char* v = value();
      if (!v) return Fail("--date needs YYYY-MM-DDTHH:MM:SS");
      options.date = v;
    } else {
      std::cerr << kUsage;
      return Fail("unknown argument " + arg);
    }
  }
  // Tested after the loop so that the options may come in any order.
  if (options.data_dir.empty()) {
    std::cerr << kUsage;
    return Fail("--data is required");
  }
  // A fatal report ends the run, not the tool, so the state and the log are
  // still written; the status stays the game's 1.
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  // Output files are named from where the tool was started, not the game folder.
  harness::RunResult result = harness::Run(options);
  // An error leaves before either output file is written, while a fatal report carries on to the
  // writes below.
  if (!result.error.empty()) return Fail(result.error);
  if (result.fatal)
    std::cerr << "headless_run: the run ended on a fatal report from " << result.fatal->source
              << " line " << result.fatal->line << "\n";
  // A missed shot is only reported; it does not change the exit status.
  for (const std::string& shot : result.shots_missing)
    std::cerr << "headless_run: the run ended before the pass of " << shot << "\n";
  // A failed write replaces the game's status with 2, and if this one fails the log is not
  // attempted.
  if (!state_path.empty() && !WriteFile(state_path, harness::StateJson(result)))
    return Fail("cannot write " + state_path);
  if (!log_path.empty() && !WriteFile(log_path, harness::SoundLog()))
    return Fail("cannot write " + log_path);
  return result.exit_status;
}
