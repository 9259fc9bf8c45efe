// One busy frame of sprites: 3,000 small, slightly rotated, alpha-blended
// textured quads, drawn by the kit's rasterizer and by SDL's software renderer
// on the same quads, so the two can be compared in one run.
#include "bench/raster_scene.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/thread_cpu_clock.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

namespace raster_scene {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kTexSize = 64;
constexpr int kAlpha = 160;
constexpr double kHalfSide = 8.5;  // 17 x 17 quads, about 300 pixels each

struct Quad {
  int x[4], y[4];  // top-left, top-right, bottom-right, bottom-left
};

// The same quads every run, whatever the standard library.
std::vector<Quad> MakeQuads() {
  std::uint32_t state = 0x2545F491u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  auto unit = [&] { return (next() & 0xFFFFFF) / double(0x1000000); };
  std::vector<Quad> quads(kQuads);
  for (Quad& q : quads) {
    double cx = 12 + unit() * (kWidth - 24), cy = 12 + unit() * (kHeight - 24);
    double angle = (unit() - 0.5) * 0.6;
    double c = std::cos(angle), s = std::sin(angle);
    static constexpr double kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
      double dx = kCorner[k][0] * kHalfSide, dy = kCorner[k][1] * kHalfSide;
      q.x[k] = static_cast<int>(std::lround(cx + dx * c - dy * s));
      q.y[k] = static_cast<int>(std::lround(cy + dx * s + dy * c));
    }
  }
  return quads;
}

// A few coloured boxes, none black (black is the kit's transparent colour).
struct Box {
  int x1, y1, x2, y2;
  std::uint8_t r, g, b;
};
constexpr Box kBoxes[] = {{0, 0, 64, 64, 200, 60, 40},  {8, 8, 56, 56, 40, 180, 90},
                          {16, 4, 48, 28, 60, 80, 220}, {4, 36, 30, 60, 250, 230, 60},
                          {36, 36, 60, 60, 120, 40, 160}};

const std::vector<Quad>& Quads() {
  static const std::vector<Quad> quads = MakeQuads();
  return quads;
}

// ---- the kit ----

int g_kit_texture = -1;

bool SetUpKit() {
  kit::test::Reset();
  kit::test::SetHeadless(true);
  kit::test::UseVirtualClock(0);
  if (DxLib_Init() != 0) return false;
  g_kit_texture = MakeScreen(kTexSize, kTexSize);
  if (g_kit_texture < 0) return false;
  SetDrawScreen(g_kit_texture);
  for (const Box& b : kBoxes) DrawBox(b.x1, b.y1, b.x2, b.y2, GetColor(b.r, b.g, b.b), 1);
  SetDrawScreen(DX_SCREEN_BACK);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, kAlpha);
  return true;
}

void KitFrame() {
  ClearDrawScreen();  // both renderers clear every frame
  for (const Quad& q : Quads())
    DrawModiGraph(q.x[0], q.y[0], q.x[1], q.y[1], q.x[2], q.y[2], q.x[3], q.y[3], g_kit_texture,
                  1);
}

// ---- SDL's software renderer ----

SDL_Surface* g_surface = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_sdl_texture = nullptr;
std::vector<SDL_Vertex> g_vertices;
std::vector<int> g_indices;

bool SetUpSdl() {
  g_surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!g_surface) return false;
  g_renderer = SDL_CreateSoftwareRenderer(g_surface);
  if (!g_renderer) return false;
  g_sdl_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STATIC, kTexSize, kTexSize);
  if (!g_sdl_texture) return false;
  std::vector<std::uint32_t> pixels(kTexSize * kTexSize, 0xFF000000u);
  for (const Box& b : kBoxes)
    for (int y = b.y1; y < b.y2; ++y)
      for (int x = b.x1; x < b.x2; ++x)
        pixels[y * kTexSize + x] = 0xFF000000u | b.r << 16 | b.g << 8 | b.b;
  SDL_UpdateTexture(g_sdl_texture, nullptr, pixels.data(), kTexSize * 4);
  SDL_SetTextureBlendMode(g_sdl_texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(g_sdl_texture, SDL_ScaleModeNearest);

  // SDL_RenderGeometry ignores the texture's alpha mod (SDL 2.26); the vertex
  // colour carries the alpha instead.
  static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Quad& q : Quads()) {
    int base = static_cast<int>(g_vertices.size());
    for (int k = 0; k < 4; ++k)
      g_vertices.push_back(SDL_Vertex{SDL_FPoint{float(q.x[k]), float(q.y[k])},
                                      SDL_Color{255, 255, 255, kAlpha},
                                      SDL_FPoint{kUv[k][0], kUv[k][1]}});
    for (int i : {0, 1, 2, 0, 2, 3}) g_indices.push_back(base + i);
  }
  return true;
}

void SdlClear() {
  SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
  SDL_RenderClear(g_renderer);
}

void SdlFrameOneCall() {
  SdlClear();
  SDL_RenderGeometry(g_renderer, g_sdl_texture, g_vertices.data(),
                     static_cast<int>(g_vertices.size()), g_indices.data(),
                     static_cast<int>(g_indices.size()));
  SDL_RenderFlush(g_renderer);  // the software renderer draws only when flushed
}

void SdlFramePerQuad() {
  SdlClear();
  for (int q = 0; q < kQuads; ++q)
    SDL_RenderGeometry(g_renderer, g_sdl_texture, g_vertices.data() + q * 4, 4, g_indices.data(),
                       6);
  SDL_RenderFlush(g_renderer);
}

// Best of a few rounds, so a stray interruption does not decide the ratio.
double SecondsPerFrame(void (*frame)()) {
  constexpr int kRounds = 5, kFrames = 20;
  double best = 1e30;
  for (int r = 0; r < kRounds; ++r) {
    auto start = ThreadCpuClock::now();
    for (int f = 0; f < kFrames; ++f) frame();
    std::chrono::duration<double> took = ThreadCpuClock::now() - start;
    best = std::min(best, took.count() / kFrames);
  }
  return best;
}

// Both renderers must do the same work for the ratio to mean anything: count
// the pixels each one drew, and how many differ noticeably between them.
void CompareFrames() {
  KitFrame();
  SdlFrameOneCall();
  int kit_drawn = 0, sdl_drawn = 0, differ = 0;
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(g_surface->pixels) + y * g_surface->pitch);
    for (int x = 0; x < kWidth; ++x) {
      std::uint32_t k = kit::test::BackBufferPixel(x, y) & 0xFFFFFF, s = row[x] & 0xFFFFFF;
      kit_drawn += k != 0;
      sdl_drawn += s != 0;
      for (int shift : {16, 8, 0})
        if (std::abs(int((k >> shift) & 0xFF) - int((s >> shift) & 0xFF)) > 8) {
          ++differ;
          break;
        }
    }
  }
  std::printf("pixels drawn: kit %d, sdl %d; differing by more than 8: %d of %d\n", kit_drawn,
              sdl_drawn, differ, kWidth * kHeight);
}


bool SetUp() {
  if (!SetUpKit()) {
    std::fprintf(stderr, "kit start-up failed\n");
    return false;
  }
  if (!SetUpSdl()) {
    std::fprintf(stderr, "SDL software renderer: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

void TearDown() {
  SDL_DestroyTexture(g_sdl_texture);
  SDL_DestroyRenderer(g_renderer);
  SDL_FreeSurface(g_surface);
  DxLib_End();
}

Timing Measure() {
  Timing t;
  t.kit = SecondsPerFrame(KitFrame);
  t.sdl_one_call = SecondsPerFrame(SdlFrameOneCall);
  t.sdl_per_quad = SecondsPerFrame(SdlFramePerQuad);
  return t;
}

}  // namespace raster_scene
