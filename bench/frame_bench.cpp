// frame_bench: runs a scene of the real game headless and reports what a frame
// costs: update, draw and their sum per frame (median and 90th percentile),
// objects alive and pixels drawn per frame. Then the same scene with drawing
// skipped, as a replay's fast-forward runs it, and the raster frame against
// SDL's software renderer. Each target's ratio is printed, so runs on other
// machines compare at a glance. Run it on one core (taskset -c N).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Control/cub_frame_phase.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "bench/raster_scene.h"
#include "bench/thread_cpu_clock.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {

// Turns command-line options into harness runs and prints the figures they yield. main calls
// RunScene twice with the same options, the second time with drawing skipped; each call empties
// g_rec, lets the pass callback switch recording on after the warm-up, and lets OnPhase store one
// sample per measured update. The samples come back in a RunFigures, from which main takes
// medians, 90th percentiles and ratios. The raster comparison comes last. A ratio below its target
// changes only what is printed, not the exit code.
const char kUsage[] =
    "usage: frame_bench [--data DIR] [--scene S] [--mission M] [--kind K]\n"
    "                   [--passes N] [--warmup N] [--no-raster]\n"
    "\n"
    "Runs scene state S (default 13, the training ground) of the game in DIR\n"
    "(default the build's game folder) headless: N measured passes (default 600)\n"
    "after a warm-up (default 60), then the same with drawing skipped, then the\n"
    "raster frame of raster_bench.\n";

// The targets the figures are held to.
constexpr double kFrameBudgetMs = 3.0;      // update + draw, median
constexpr double kUpdatesPerSecond = 2000;  // with drawing skipped
constexpr double kRasterRatio = 3.0;        // SDL's time over the kit's

// Processor time, so the other work on a shared machine does not count.
using Clock = ThreadCpuClock;

// draw_ms and pixels are filled in only at DrawEnd, so a pass without that phase keeps them at 0.
struct Sample {
  double update_ms = 0, draw_ms = 0;
  std::uint64_t pixels = 0;
};

struct Recorder {
  Clock::time_point start, updated;
  std::uint64_t pixels_at_start = 0;
  bool measuring = false;
  std::vector<Sample> samples;
};
// Shared by the pass callback, which sets measuring, and OnPhase, which receives nothing but the
// phase and so has to find its earlier times here.
Recorder g_rec;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void OnPhase(CubFramePhase phase) {
  if (!g_rec.measuring) return;
  const Clock::time_point now = Clock::now();
  switch (phase) {
    case CubFramePhase::UpdateStart:
      g_rec.start = now;
      g_rec.pixels_at_start = kit::test::PixelsDrawn();
      break;
    case CubFramePhase::UpdateEnd:
      g_rec.updated = now;
      // The sample is created here and completed at DrawEnd, so an update whose pass draws nothing
      // still counts; the run with drawing skipped relies on this.
      g_rec.samples.push_back(Sample{Ms(now - g_rec.start), 0, 0});
      break;
    case CubFramePhase::DrawEnd:
      if (!g_rec.samples.empty()) {
        g_rec.samples.back().draw_ms = Ms(now - g_rec.updated);
        g_rec.samples.back().pixels = kit::test::PixelsDrawn() - g_rec.pixels_at_start;
      }
      break;
  }
}

// Nearest-rank pick from a sorted copy, without interpolation; v is taken by value, so the
// caller's order stays. For 600 values and p = 0.9, 0.9 * 599 + 0.5 = 539.6 truncates to index
// 539; p = 0.5 gives index 300. Empty input gives 0.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t at = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[at];
}

int CountObjects(CubSystemManager_CL& root) {
  CubObjectManager_CL& m = root.ObjectManager;
  int n = 0;
  auto add = [&](const CubObjectList& list) {
    for (CubObjectListNode* node = list.first; node; node = node->next) ++n;
  };
  add(m.MainList);
  add(m.GroundList);
  for (auto& row : m.GridA)
    for (CubObjectList& cell : row) add(cell);
  for (auto& row : m.GridB)
    for (CubObjectList& cell : row) add(cell);
  add(m.SpareA);
  add(m.SpareB);
  return n;
}

struct RunFigures {
  bool ok = false;
  int objects = 0;
  std::vector<Sample> samples;
};

// Runs the scene for warm-up + measured passes; `skip_drawing` holds the
// fast-forward counter up so that no pass draws.
RunFigures RunScene(const harness::RunOptions& base, int warmup, int passes, bool skip_drawing) {
  RunFigures out;
  harness::RunOptions o = base;
  o.frames = warmup + passes;
  // Drops the samples of the previous run, which would otherwise be mixed into this one's figures.
  g_rec = Recorder{};
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    // With 60 warm-up and 600 measured passes, recording is on from pass 61, and the objects are
    // counted at pass 660.
    g_rec.measuring = pass > warmup;
    if (!root) return;
    if (skip_drawing) root->FrameSkip = 2;
    if (pass == warmup + passes) out.objects = CountObjects(*root);
  };
  SetCubFramePhaseObserver(OnPhase);
  const harness::RunResult r = harness::Run(o);
  SetCubFramePhaseObserver(nullptr);
  if (!r.error.empty() || r.fatal || r.passes < warmup + passes) {
    std::fprintf(stderr, "frame_bench: the run stopped after %d passes%s%s\n", r.passes,
                 r.error.empty() ? "" : ": ", r.error.c_str());
    return out;
  }
  out.samples = g_rec.samples;
  out.ok = true;
  return out;
}

// Accepts a whole decimal number from 0 to 1000000 and leaves *out alone otherwise. The null test
// comes first because end is set only when strtol ran. "12x" fails since end stops at the x, and a
// number too large for long is clamped by strtol and fails the range test.
bool ParseCount(const char* s, int* out) {
  char* end = nullptr;
  const long v = s ? std::strtol(s, &end, 10) : -1;
  if (!s || *s == '\0' || *end != '\0' || v < 0 || v > 1000000) return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  harness::RunOptions options;
  options.data_dir = harness::GameFolder();
  options.enter_state = CubSceneState::Tutorial;
  int passes = 600, warmup = 60;
  bool raster = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    int n = 0;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--no-raster") {
      raster = false;
    } else if (arg == "--data" && value) {
      options.data_dir = value;
      ++i;
    } else if ((arg == "--scene" || arg == "--mission" || arg == "--kind" || arg == "--passes" ||
                arg == "--warmup") &&
               ParseCount(value, &n)) {
      ++i;
      // A count of 0 passes becomes 1, so that there is at least one pass to measure; a warm-up of
      // 0 is allowed.
      if (arg == "--scene") options.enter_state = n;
      else if (arg == "--mission") options.mission = n;
      else if (arg == "--kind") options.kind = n;
      else if (arg == "--passes") passes = std::max(1, n);
      else warmup = n;
      if ((arg == "--mission" || arg == "--kind") && n > 255) {
        std::fprintf(stderr, "frame_bench: %s must be 0..255\n", arg.c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "%sframe_bench: bad argument %s\n", kUsage, arg.c_str());
      return 2;
    }
  }

  std::printf("scene %d, mission %d, kind %d: %d passes after %d warm-up passes\n",
              options.enter_state, options.mission, options.kind, passes, warmup);
  const RunFigures drawn = RunScene(options, warmup, passes, false);
  if (!drawn.ok) return 1;
  std::vector<double> update, draw, total, pixels;
  for (const Sample& s : drawn.samples) {
    update.push_back(s.update_ms);
    draw.push_back(s.draw_ms);
    // Summed per frame because the median of sums is not the sum of medians: updates 1, 2, 3 with
    // draws 3, 1, 1 total 4, 3, 4, whose median is 4, not 2 + 1.
    total.push_back(s.update_ms + s.draw_ms);
    pixels.push_back(static_cast<double>(s.pixels));
  }
  std::printf("per frame       median     p90\n");
  std::printf("  update    %8.3f ms %7.3f ms\n", Percentile(update, 0.5), Percentile(update, 0.9));
  std::printf("  draw      %8.3f ms %7.3f ms\n", Percentile(draw, 0.5), Percentile(draw, 0.9));
  std::printf("  total     %8.3f ms %7.3f ms\n", Percentile(total, 0.5), Percentile(total, 0.9));
  std::printf("objects alive %d; pixels drawn per frame %.0f (median)\n", drawn.objects,
              Percentile(pixels, 0.5));

  const RunFigures skipped = RunScene(options, warmup, passes, true);
  if (!skipped.ok) return 1;
  double update_sum = 0;
  for (const Sample& s : skipped.samples) update_sum += s.update_ms;
  // A mean rate over update time alone: 600 samples adding up to 240 ms give 1000 * 600 / 240 =
  // 2500 a second, a ratio of 1.25 to the target.
  const double updates_per_second =
      update_sum > 0 ? 1000.0 * static_cast<double>(skipped.samples.size()) / update_sum : 0;
  std::printf("drawing skipped: %.0f updates a second\n", updates_per_second);

  const double total_median = Percentile(total, 0.5);
  std::printf("ratio frame budget %.1f ms / total median = %.2f (target at least 1)\n",
              kFrameBudgetMs, total_median > 0 ? kFrameBudgetMs / total_median : 0);
  std::printf("ratio updates a second / %.0f = %.2f (target at least 1)\n", kUpdatesPerSecond,
              updates_per_second / kUpdatesPerSecond);

  if (raster) {
    // Comes after both scene runs because SetUp resets the kit and starts it anew.
    if (!raster_scene::SetUp()) return 1;
    raster_scene::CompareFrames();
    const raster_scene::Timing t = raster_scene::Measure();
    raster_scene::TearDown();
    std::printf("raster: kit %.3f ms/frame, sdl %.3f ms/frame\n", t.kit * 1e3, t.Sdl() * 1e3);
    std::printf("ratio raster sdl/kit = %.2f (target at least %.0f)\n", t.Ratio(), kRasterRatio);
  }
  return 0;
}
