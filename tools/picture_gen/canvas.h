// The picture generator's painting surface: an RGB pixel array with the few
// primitives the painters need, all in plain pixel code so that painting runs
// on worker threads. Text goes through the kit (see text.h).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace pg {

struct Rgb {
  float r = 0, g = 0, b = 0;
  constexpr Rgb() = default;
  constexpr Rgb(float r_, float g_, float b_) : r(r_), g(g_), b(b_) {}
  Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
  Rgb operator-(const Rgb& o) const { return {r - o.r, g - o.g, b - o.b}; }
  Rgb operator*(float k) const { return {r * k, g * k, b * k}; }
  Rgb operator*(const Rgb& o) const { return {r * o.r / 255.f, g * o.g / 255.f, b * o.b / 255.f}; }
};

inline Rgb Mix(const Rgb& a, const Rgb& b, float t) { return a + (b - a) * t; }
inline Rgb Shade(const Rgb& c, float k) { return c * k; }
inline float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
inline float Smooth(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline Rgb Grey(float v) { return {v, v, v}; }

// Packs a colour; `key_safe` keeps it off pure black, which the kit treats
// as see-through.
std::uint32_t Pack(const Rgb& c, bool key_safe = false);
Rgb Unpack(std::uint32_t p);

// ---- deterministic randomness ----

std::uint32_t Hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);
std::uint32_t HashText(const std::string& text);

class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  std::uint32_t Next();
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hi - lo + 1)); }
  bool Chance(float p) { return Unit() < p; }

 private:
  std::uint64_t state_;
};

// Smooth value noise in [0, 1], and its fractal sum; `period` wraps both axes
// (0: no wrap), so that a tile of `period` cells repeats seamlessly.
float Noise(float x, float y, std::uint32_t seed, int period = 0);
float Fbm(float x, float y, std::uint32_t seed, int octaves, int period = 0);

// ---- the canvas ----

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h, const Rgb& fill = {0, 0, 0});

  int W() const { return w_; }
  int H() const { return h_; }
  std::uint32_t& At(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
  std::uint32_t At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
  const std::vector<std::uint32_t>& Pixels() const { return px_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

  // A clip rectangle that every primitive respects (x2, y2 exclusive).
  void Clip(int x, int y, int w, int h);
  void NoClip() { Clip(0, 0, w_, h_); }

  void Set(int x, int y, const Rgb& c);
  void Blend(int x, int y, const Rgb& c, float a);
  Rgb Get(int x, int y) const { return Unpack(At(x, y)); }

  void Fill(const Rgb& c);
  void Rect(int x, int y, int w, int h, const Rgb& c, float a = 1);
  void Frame(int x, int y, int w, int h, const Rgb& c, int thickness = 1, float a = 1);
  // A vertical gradient from top colour to bottom colour.
  void GradientV(int x, int y, int w, int h, const Rgb& top, const Rgb& bottom, float a = 1);
  void GradientH(int x, int y, int w, int h, const Rgb& left, const Rgb& right, float a = 1);
  // Raised (or sunken) box edges.
  void Bevel(int x, int y, int w, int h, const Rgb& light, const Rgb& dark, int size = 1,
             float a = 1);

  // Anti-aliased shapes; coordinates are pixel centres at +0.5.
  void Disc(float cx, float cy, float r, const Rgb& c, float a = 1);
  void Ring(float cx, float cy, float r, float width, const Rgb& c, float a = 1);
  void Line(float x0, float y0, float x1, float y1, float width, const Rgb& c, float a = 1);
  void Polygon(const std::vector<float>& xy, const Rgb& c, float a = 1);
  void Ellipse(float cx, float cy, float rx, float ry, const Rgb& c, float a = 1);
  // A soft radial blob: alpha falls from `a` at the centre to 0 at r.
  void Glow(float cx, float cy, float r, const Rgb& c, float a = 1, float power = 2);

  // Copies another canvas in, with black as see-through when `keyed`.
  void Draw(const Canvas& src, int x, int y, bool keyed = false);

 private:
  int w_ = 0, h_ = 0;
  int cx1_ = 0, cy1_ = 0, cx2_ = 0, cy2_ = 0;
  std::vector<std::uint32_t> px_;
};

}  // namespace pg
