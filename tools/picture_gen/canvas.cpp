/*
 * Paints into an array of packed 0xRRGGBB pixels and supplies hashes and value noise that depend
 * on nothing but their arguments. Colours arrive as floats on a 0 to 255 scale; the curved and
 * slanted shapes work out how much of each pixel they cover, multiply that by the alpha and hand
 * the result to Blend, which mixes it into the stored pixel. Later calls therefore paint over
 * earlier ones. The clip rectangle is shared state that stays in force until Clip or NoClip is
 * called again.
 */
#include "tools/picture_gen/canvas.h"

#include <cctype>

namespace pg {

// Rounds to nearest and clamps each channel, so a colour scaled past its range saturates instead
// of spilling into the next channel: 254.6 gives 255, 300 gives 255 and -3 gives 0.
std::uint32_t Pack(const Rgb& c, bool key_safe) {
  auto ch = [](float v) {
    const int i = static_cast<int>(v + 0.5f);
    return static_cast<std::uint32_t>(i < 0 ? 0 : i > 255 ? 255 : i);
  };
  std::uint32_t p = ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
  // The test is on the packed value, so a colour such as 0.4 that only rounds to black is lifted
  // too.
  if (key_safe && p == 0) p = 0x010101;
  return p;
}

Rgb Unpack(std::uint32_t p) {
  return {static_cast<float>(p >> 16 & 255), static_cast<float>(p >> 8 & 255),
          static_cast<float>(p & 255)};
}

// Each argument has its own multiplier, so swapping x and y changes the result. The shift and
// multiply rounds then carry high bits into low ones. Three zeros hash to 0.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  std::uint32_t h = a * 0x8DA6B343u ^ b * 0xD8163841u ^ c * 0xCB1AB31Fu;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// FNV-1a over lower-cased bytes, so keys that differ only in ASCII letter case give the same seed.
std::uint32_t HashText(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char ch : text) h = (h ^ static_cast<std::uint32_t>(std::tolower(ch))) * 16777619u;
  return h;
}

std::uint32_t Random::Next() {
  // xorshift64*: small, fast and the same on every platform.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  // The multiplication shapes the output only and is not stored in the state. The upper half is
  // returned because the low bits of such a product are the weaker ones.
  return static_cast<std::uint32_t>((state_ * 2685821657736338717ull) >> 32);
}

namespace {

// Dropping 8 bits leaves 24, which a float holds exactly, so the quotient stays below 1. Negative
// coordinates wrap to unsigned and still hash consistently.
float Lattice(int x, int y, std::uint32_t seed) {
  return static_cast<float>(Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) >>
                            8) /
         16777216.0f;
}

}  // namespace

float Noise(float x, float y, std::uint32_t seed, int period) {
  const float fx = std::floor(x), fy = std::floor(y);
  int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const float tx = x - fx, ty = y - fy;
  int x1 = x0 + 1, y1 = y0 + 1;
  if (period > 0) {
    // C++ remainders keep the sign, hence the second step: with period 4, cell -1 becomes 3.
    // Corner 4 becomes 0, which joins the far edge to the near one.
    x0 = ((x0 % period) + period) % period;
    x1 = ((x1 % period) + period) % period;
    y0 = ((y0 % period) + period) % period;
    y1 = ((y1 % period) + period) % period;
  }
  // These weights have zero slope at both ends, so no crease shows where cells meet; a quarter of
  // the way in weighs 0.156 instead of 0.25.
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = Lattice(x0, y0, seed), b = Lattice(x1, y0, seed);
  const float c = Lattice(x0, y1, seed), d = Lattice(x1, y1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float Fbm(float x, float y, std::uint32_t seed, int octaves, int period) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += Noise(x, y, seed + static_cast<std::uint32_t>(o) * 7919u, period) * amp;
    norm += amp;
    x *= 2;
    y *= 2;
    // The period doubles with the coordinates, so every octave repeats over the same original
    // distance; 0 stays 0, meaning no wrap.
    period *= 2;
    amp *= 0.5f;
  }
  // Dividing by the summed weights keeps the range of Noise: three octaves weigh 0.5 + 0.25 +
  // 0.125 = 0.875. At least one octave is needed, or this is 0 / 0.
  return sum / norm;
}

Canvas::Canvas(int w, int h, const Rgb& fill)
    : w_(w), h_(h), cx2_(w), cy2_(h), px_(static_cast<size_t>(w) * h, Pack(fill)) {}

// Replaces the old clip and does not intersect with it. Clamping to the canvas is what lets the
// primitives index pixels after testing the clip alone; on a canvas 100 wide, x = -10 with w = 30
// gives columns 0 to 19.
void Canvas::Clip(int x, int y, int w, int h) {
  cx1_ = std::clamp(x, 0, w_);
  cy1_ = std::clamp(y, 0, h_);
  cx2_ = std::clamp(x + w, 0, w_);
  cy2_ = std::clamp(y + h, 0, h_);
}

void Canvas::Set(int x, int y, const Rgb& c) {
  if (x < cx1_ || y < cy1_ || x >= cx2_ || y >= cy2_) return;
  At(x, y) = Pack(c);
}

void Canvas::Blend(int x, int y, const Rgb& c, float a) {
  if (x < cx1_ || y < cy1_ || x >= cx2_ || y >= cy2_ || a <= 0) return;
  if (a >= 1) {
    At(x, y) = Pack(c);
    return;
  }
  At(x, y) = Pack(Mix(Unpack(At(x, y)), c, a));
}

// Ignores the clip and overwrites the whole canvas.
void Canvas::Fill(const Rgb& c) { std::fill(px_.begin(), px_.end(), Pack(c)); }

void Canvas::Rect(int x, int y, int w, int h, const Rgb& c, float a) {
  const int x1 = std::max(x, cx1_), y1 = std::max(y, cy1_);
  const int x2 = std::min(x + w, cx2_), y2 = std::min(y + h, cy2_);
  if (a >= 1) {
    const std::uint32_t p = Pack(c);
    // A rectangle wholly left of the clip has x2 below x1; the count is held at 0 so that the
    // range is empty.
    for (int j = y1; j < y2; ++j) std::fill(&At(x1, j), &At(x1, j) + std::max(0, x2 - x1), p);
    return;
  }
  for (int j = y1; j < y2; ++j)
    for (int i = x1; i < x2; ++i) Blend(i, j, c, a);
}

// The side bars fit between the top and bottom bars, so no corner is blended twice when `a` is
// below 1.
void Canvas::Frame(int x, int y, int w, int h, const Rgb& c, int t, float a) {
  Rect(x, y, w, t, c, a);
  Rect(x, y + h - t, w, t, c, a);
  Rect(x, y + t, t, h - 2 * t, c, a);
  Rect(x + w - t, y + t, t, h - 2 * t, c, a);
}

void Canvas::GradientV(int x, int y, int w, int h, const Rgb& top, const Rgb& bottom, float a) {
  for (int j = 0; j < h; ++j) {
    // Dividing by h - 1 makes the last row exactly `bottom`; a single row takes `top`.
    const float t = h > 1 ? static_cast<float>(j) / static_cast<float>(h - 1) : 0;
    Rect(x, y + j, w, 1, Mix(top, bottom, t), a);
  }
}

void Canvas::GradientH(int x, int y, int w, int h, const Rgb& left, const Rgb& right, float a) {
  for (int i = 0; i < w; ++i) {
    const float t = w > 1 ? static_cast<float>(i) / static_cast<float>(w - 1) : 0;
    Rect(x + i, y, 1, h, Mix(left, right, t), a);
  }
}

// Each pass moves one pixel inwards. The strips don't overlap, and the top right and bottom left
// corners go to `light`.
void Canvas::Bevel(int x, int y, int w, int h, const Rgb& light, const Rgb& dark, int size,
                   float a) {
  for (int s = 0; s < size; ++s) {
    Rect(x + s, y + s, w - 2 * s, 1, light, a);
    Rect(x + s, y + s + 1, 1, h - 2 * s - 1, light, a);
    Rect(x + s + 1, y + h - 1 - s, w - 2 * s - 1, 1, dark, a);
    Rect(x + w - 1 - s, y + s + 1, 1, h - 2 * s - 2, dark, a);
  }
}

void Canvas::Disc(float cx, float cy, float r, const Rgb& c, float a) {
  const int x1 = std::max(cx1_, static_cast<int>(std::floor(cx - r - 1)));
  const int x2 = std::min(cx2_, static_cast<int>(std::ceil(cx + r + 1)));
  const int y1 = std::max(cy1_, static_cast<int>(std::floor(cy - r - 1)));
  const int y2 = std::min(cy2_, static_cast<int>(std::ceil(cy + r + 1)));
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // A ramp one pixel wide across the edge: with r = 3, a pixel centre at distance 2.5 is full,
      // at 3 half and at 3.5 empty.
      const float cov = Clamp01(r - d + 0.5f);
      if (cov > 0) Blend(x, y, c, a * cov);
    }
}

void Canvas::Ring(float cx, float cy, float r, float width, const Rgb& c, float a) {
  const float ro = r + width / 2, ri = r - width / 2;
  const int x1 = std::max(cx1_, static_cast<int>(std::floor(cx - ro - 1)));
  const int x2 = std::min(cx2_, static_cast<int>(std::ceil(cx + ro + 1)));
  const int y1 = std::max(cy1_, static_cast<int>(std::floor(cy - ro - 1)));
  const int y2 = std::min(cy2_, static_cast<int>(std::ceil(cy + ro + 1)));
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      const float cov = Clamp01(ro - d + 0.5f) * Clamp01(d - ri + 0.5f);
      if (cov > 0) Blend(x, y, c, a * cov);
    }
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, const Rgb& c, float a) {
  const float hw = width / 2;
  const int bx1 = std::max(cx1_, static_cast<int>(std::floor(std::min(x0, x1) - hw - 1)));
  const int bx2 = std::min(cx2_, static_cast<int>(std::ceil(std::max(x0, x1) + hw + 1)));
  const int by1 = std::max(cy1_, static_cast<int>(std::floor(std::min(y0, y1) - hw - 1)));
  const int by2 = std::min(cy2_, static_cast<int>(std::ceil(std::max(y0, y1) + hw + 1)));
  const float dx = x1 - x0, dy = y1 - y0;
  const float len2 = dx * dx + dy * dy;
  for (int y = by1; y < by2; ++y)
    for (int x = bx1; x < bx2; ++x) {
      const float px = x + 0.5f - x0, py = y + 0.5f - y0;
      float t = len2 > 0 ? (px * dx + py * dy) / len2 : 0;
      // Clamping to the segment's ends gives round caps, and a line of zero length becomes a dot.
      t = Clamp01(t);
      const float d = std::hypot(px - t * dx, py - t * dy);
      const float cov = Clamp01(hw - d + 0.5f);
      if (cov > 0) Blend(x, y, c, a * cov);
    }
}

void Canvas::Polygon(const std::vector<float>& xy, const Rgb& c, float a) {
  const size_t n = xy.size() / 2;
  if (n < 3) return;
  float minx = xy[0], maxx = xy[0], miny = xy[1], maxy = xy[1];
  for (size_t i = 0; i < n; ++i) {
    minx = std::min(minx, xy[2 * i]);
    maxx = std::max(maxx, xy[2 * i]);
    miny = std::min(miny, xy[2 * i + 1]);
    maxy = std::max(maxy, xy[2 * i + 1]);
  }
  const int x1 = std::max(cx1_, static_cast<int>(std::floor(minx)));
  const int x2 = std::min(cx2_, static_cast<int>(std::ceil(maxx)));
  const int y1 = std::max(cy1_, static_cast<int>(std::floor(miny)));
  const int y2 = std::min(cy2_, static_cast<int>(std::ceil(maxy)));
  if (x2 <= x1) return;
  // Four sub-scanlines per row; each yields exact horizontal coverage.
  std::vector<float> cover(static_cast<size_t>(x2 - x1));
  std::vector<float> xs;
  for (int y = y1; y < y2; ++y) {
    std::fill(cover.begin(), cover.end(), 0.f);
    for (int s = 0; s < 4; ++s) {
      const float sy = y + (s + 0.5f) / 4;
      xs.clear();
      for (size_t i = 0; i < n; ++i) {
        const float ax = xy[2 * i], ay = xy[2 * i + 1];
        const float bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
        // Counting only one end of each edge makes a shared vertex cross once. It also leaves out
        // horizontal edges, so the division below never has a zero divisor.
        if ((ay <= sy && by > sy) || (by <= sy && ay > sy))
          xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
      }
      std::sort(xs.begin(), xs.end());
      // Sorted crossings pair up as entry and exit, the even-odd rule, so overlapping parts can
      // leave holes.
      for (size_t k = 0; k + 1 < xs.size(); k += 2) {
        const float l = xs[k], r = xs[k + 1];
        for (int x = std::max(x1, static_cast<int>(std::floor(l)));
             x < std::min(x2, static_cast<int>(std::ceil(r))); ++x) {
          const float cl = std::max(l, static_cast<float>(x)), cr = std::min(r, x + 1.f);
          // A span from 2.25 to 4.5 adds 0.75, 1 and 0.5 to pixels 2, 3 and 4, each divided by the
          // four sub-scanlines.
          if (cr > cl) cover[static_cast<size_t>(x - x1)] += (cr - cl) / 4;
        }
      }
    }
    for (int x = x1; x < x2; ++x) {
      const float cov = std::min(1.f, cover[static_cast<size_t>(x - x1)]);
      if (cov > 0) Blend(x, y, c, a * cov);
    }
  }
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, const Rgb& c, float a) {
  std::vector<float> xy;
  const int steps = std::clamp(static_cast<int>((rx + ry) * 1.5f), 12, 256);
  for (int i = 0; i < steps; ++i) {
    const float t = 6.2831853f * i / steps;
    xy.push_back(cx + rx * std::cos(t));
    xy.push_back(cy + ry * std::sin(t));
  }
  Polygon(xy, c, a);
}

void Canvas::Glow(float cx, float cy, float r, const Rgb& c, float a, float power) {
  const int x1 = std::max(cx1_, static_cast<int>(std::floor(cx - r)));
  const int x2 = std::min(cx2_, static_cast<int>(std::ceil(cx + r)));
  const int y1 = std::max(cy1_, static_cast<int>(std::floor(cy - r)));
  const int y2 = std::min(cy2_, static_cast<int>(std::ceil(cy + r)));
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
      // Also keeps the base of pow from going negative. With power 2, halfway out the alpha is a
      // quarter of `a`.
      if (d >= 1) continue;
      Blend(x, y, c, a * std::pow(1 - d, power));
    }
}

// Copies packed pixels without blending, under this canvas's clip and not the source's.
void Canvas::Draw(const Canvas& src, int x, int y, bool keyed) {
  for (int j = 0; j < src.H(); ++j)
    for (int i = 0; i < src.W(); ++i) {
      const int tx = x + i, ty = y + j;
      if (tx < cx1_ || ty < cy1_ || tx >= cx2_ || ty >= cy2_) continue;
      const std::uint32_t p = src.At(i, j);
      if (keyed && p == 0) continue;
      At(tx, ty) = p;
    }
}

}  // namespace pg
