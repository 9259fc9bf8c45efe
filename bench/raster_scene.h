// The raster benchmark's frame: 3,000 alpha-blended textured quads, drawn by
// the kit and by SDL's software renderer. Shared by raster_bench and frame_bench.
#pragma once

namespace raster_scene {

inline constexpr int kQuads = 3000;

// Starts the kit headless and SDL's software renderer; false (with a message
// on stderr) when either cannot start.
bool SetUp();
void TearDown();

// One frame each: clear, then every quad.
void KitFrame();
void SdlFrameOneCall();  // the quads in one geometry call
void SdlFramePerQuad();  // a geometry call per quad

// Prints how many pixels each renderer drew and how many differ noticeably.
void CompareFrames();

// Seconds per frame, best of a few rounds.
struct Timing {
  double kit = 0, sdl_one_call = 0, sdl_per_quad = 0;
  double Sdl() const { return sdl_one_call < sdl_per_quad ? sdl_one_call : sdl_per_quad; }
  double Ratio() const { return Sdl() / kit; }  // how many times faster the kit is
};
Timing Measure();

}  // namespace raster_scene
