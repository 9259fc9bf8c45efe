// The kit's rasterizer against SDL's software renderer on one busy frame of
// sprites (see raster_scene.h), through Google Benchmark, then the ratio.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/raster_scene.h"

namespace {

using namespace raster_scene;

// Times three ways of drawing the same frame as registered benchmarks, each ending in Report,
// which counts every quad as an item: 10 iterations make 30,000 items. main must set the scene up
// before the benchmarks run, since they draw with its textures, and tears it down last.
void Report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kQuads);
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_KitFrame(benchmark::State& state) {
  for (auto _ : state) KitFrame();
  Report(state);
}

void BM_SdlFrameOneCall(benchmark::State& state) {
  for (auto _ : state) SdlFrameOneCall();
  Report(state);
}

void BM_SdlFramePerQuad(benchmark::State& state) {
  for (auto _ : state) SdlFramePerQuad();
  Report(state);
}

BENCHMARK(BM_KitFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlFrameOneCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlFramePerQuad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!SetUp()) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // The closing figures come from Measure's own timing loops, not from the benchmark results
  // above, so they can differ slightly from those.
  CompareFrames();
  const Timing t = Measure();
  std::printf("kit %.3f ms/frame; sdl %.3f ms/frame (one call %.3f, per quad %.3f)\n",
              t.kit * 1e3, t.Sdl() * 1e3, t.sdl_one_call * 1e3, t.sdl_per_quad * 1e3);
  std::printf("ratio sdl/kit = %.2f (target at least 3)\n", t.Ratio());
  TearDown();
  return 0;
}
