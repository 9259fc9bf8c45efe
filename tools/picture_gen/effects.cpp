// Sprite effects on black (the kit's see-through colour): explosions, smoke,
// fire, flashes, sparks, weather, clouds and projectiles. An animated effect
// is a grid of frames; frame k of n shows the effect at time k / (n - 1).
#include <cmath>
#include <functional>
#include <string_view>

#include "tools/picture_gen/painters.h"
#include "tools/picture_gen/text.h"

namespace pg {
namespace {

constexpr float kPi = 3.14159265f;

// A frame's rectangle on the picture.
struct Cell {
  int x, y, w, h;
};

std::vector<Cell> Cells(const Job& job) {
  std::vector<Cell> cells;
  for (const Part& p : job.parts) cells.push_back({p.x, p.y, p.w, p.h});
  if (cells.empty()) cells.push_back({0, 0, job.w, job.h});
  return cells;
}

// Adds light: colours on black, the brighter the more opaque.
void Add(Canvas& c, int x, int y, const Rgb& col, float a) {
  if (!c.Inside(x, y) || a <= 0) return;
  const Rgb under = c.Get(x, y);
  c.Set(x, y, Rgb{std::min(255.f, under.r + col.r * a), std::min(255.f, under.g + col.g * a),
                  std::min(255.f, under.b + col.b * a)});
}

// A billowing puff: density falls off from the centre with a noisy rim.
float Puff(float dx, float dy, float r, std::uint32_t seed, float t, float roughness = 0.45f) {
  const float d = std::hypot(dx, dy) / r;
  if (d > 1.4f) return 0;
  const float n = Fbm(dx / r * 2.2f + t * 1.3f, dy / r * 2.2f - t * 0.7f, seed, 4);
  const float edge = 1 - d + (n - 0.5f) * roughness * 2;
  return Clamp01(edge * 2.2f) * (0.55f + 0.6f * n);
}

// Fire colour by heat 0..1: dark red, orange, yellow, white.
Rgb Heat(float h) {
  h = Clamp01(h);
  if (h < 0.35f) return Mix(Rgb{90, 10, 0}, Rgb{230, 80, 10}, h / 0.35f);
  if (h < 0.7f) return Mix(Rgb{230, 80, 10}, Rgb{255, 200, 60}, (h - 0.35f) / 0.35f);
  return Mix(Rgb{255, 200, 60}, Rgb{255, 255, 230}, (h - 0.7f) / 0.3f);
}

void EachPixel(const Cell& cell, const std::function<void(int, int, float, float)>& f) {
  for (int j = 0; j < cell.h; ++j)
    for (int i = 0; i < cell.w; ++i) f(cell.x + i, cell.y + j, i + 0.5f - cell.w / 2.f, j + 0.5f - cell.h / 2.f);
}

// An explosion at time t: a fireball that swells and cools into smoke.
void Explosion(Canvas& c, const Cell& cell, float t, std::uint32_t seed, bool big) {
  const float R = std::min(cell.w, cell.h) / 2.f;
  const float grow = 0.38f + 0.52f * std::sqrt(t);
  const float heat = 1 - t;
  EachPixel(cell, [&](int x, int y, float dx, float dy) {
    const float r = R * grow * 0.82f;
    const float p = Puff(dx, dy + t * R * 0.15f, r, seed, t * 2, big ? 0.55f : 0.45f);
    if (p <= 0) return;
    const float core = Clamp01(p * 1.3f) * heat;
    const Rgb fire = Heat(core * 1.2f);
    const Rgb smoke = Grey(70 + 60 * p) * 0.8f;
    const Rgb col = Mix(smoke, fire, Clamp01(heat * 1.4f - (1 - p) * 0.4f));
    const float a = Clamp01(p * 1.5f) * (t > 0.7f ? (1 - t) / 0.3f : 1);
    Add(c, x, y, col, a);
  });
  // Debris sparks in the first frames.
  if (t < 0.5f) {
    Random rnd(seed);
    for (int k = 0; k < 14; ++k) {
      const float ang = rnd.Range(0, 2 * kPi), dist = (0.3f + t * 1.2f) * R * rnd.Range(0.5f, 1);
      const float cx = cell.x + cell.w / 2.f + std::cos(ang) * dist, cy = cell.y + cell.h / 2.f + std::sin(ang) * dist;
      c.Glow(cx, cy, std::max(1.5f, R * 0.05f), Rgb{255, 220, 140}, 1 - t * 2, 1.5f);
    }
  }
}

void Smoke(Canvas& c, const Cell& cell, float t, std::uint32_t seed, const Rgb& tone, float fade_in = 0.1f) {
  const float R = std::min(cell.w, cell.h) / 2.f;
  const float grow = 0.55f + 0.45f * t;
  const float alpha = (t < fade_in ? t / fade_in : 1) * (1 - t * 0.75f);
  EachPixel(cell, [&](int x, int y, float dx, float dy) {
    const float p = Puff(dx, dy, R * grow * 0.85f, seed, t, 0.5f);
    if (p <= 0) return;
    const float shade = 0.75f + 0.35f * Clamp01(-(dy + dx * 0.3f) / R + 0.5f);  // lit from above
    Add(c, x, y, tone * shade, Clamp01(p * 1.8f) * alpha);
  });
}

void Flash(Canvas& c, const Cell& cell, float strength, std::uint32_t seed, int rays) {
  const float R = std::min(cell.w, cell.h) / 2.f;
  Random rnd(seed);
  std::vector<float> ray_len(static_cast<size_t>(rays));
  for (float& l : ray_len) l = rnd.Range(0.6f, 1.0f);
  EachPixel(cell, [&](int x, int y, float dx, float dy) {
    const float d = std::hypot(dx, dy) / R;
    if (d >= 1) return;
    float a = std::pow(1 - d, 2.2f);
    if (rays > 0) {
      const float ang = std::atan2(dy, dx) / (2 * kPi) * rays;
      const int k = static_cast<int>(std::floor(ang + rays)) % rays;
      const float f = std::fabs(ang - std::floor(ang) - 0.5f) * 2;  // 1 between rays, 0 on a ray
      const float ray = Clamp01(1 - f * 3) * Clamp01(1 - d / ray_len[static_cast<size_t>(k)]);
      a = std::max(a, ray * 0.9f);
    }
    Add(c, x, y, Heat(0.6f + 0.4f * (1 - d)), a * strength);
  });
}

// A gun's blast, drawn without blending: every pixel it sets is opaque, so
// the puff has a clean edge on black and thins by breaking up, not by fading.
void Blast(Canvas& c, const Cell& cell, float t, std::uint32_t seed, int look) {
  const float R = std::min(cell.w, cell.h) / 2.f;
  const float grow = 0.4f + 0.55f * std::sqrt(t) + look * 0.05f;
  const float cut = 0.2f + 0.5f * t;
  EachPixel(cell, [&](int x, int y, float dx, float dy) {
    const float p = Puff(dx, dy, R * grow * 0.85f, seed, t * 2, 0.6f);
    if (p < cut) return;
    const float heat = Clamp01((1 - t * 1.7f) * (0.5f + p));
    const float lit = Clamp01(-(dy + dx * 0.3f) / R + 0.6f);
    const Rgb smoke = Grey(100 + 60 * p + 50 * lit + look * 15);
    const Rgb col = Mix(smoke, Heat(heat * 1.2f), Clamp01(heat * 1.6f));
    c.Set(x, y, Rgb{std::max(col.r, 24.f), std::max(col.g, 24.f), std::max(col.b, 24.f)});
  });
  if (t < 0.3f) {
    // The flash's spikes, longer on the third look.
    Random rnd(seed);
    const float cx = cell.x + cell.w / 2.f, cy = cell.y + cell.h / 2.f;
    const int rays = 5 + look * 2;
    for (int k = 0; k < rays; ++k) {
      const float a = rnd.Range(0, 2 * kPi), l = R * rnd.Range(0.5f, 0.95f) * (1 - t * 2);
      c.Line(cx, cy, cx + std::cos(a) * l, cy + std::sin(a) * l, 2.5f - t * 4, Rgb{255, 230, 150});
    }
    c.Disc(cx, cy, R * (0.28f - t * 0.6f), Rgb{255, 252, 230});
  }
}

// Smoke drawn without blending: opaque light grey with a clean edge, thinning
// by breaking up into shreds rather than by fading.
void OpaqueSmoke(Canvas& c, const Cell& cell, float t, std::uint32_t seed) {
  const float R = std::min(cell.w, cell.h) / 2.f;
  const float cut = 0.25f + 0.55f * t;
  EachPixel(cell, [&](int x, int y, float dx, float dy) {
    const float p = Puff(dx, dy, R * (0.5f + 0.4f * t), seed, t * 1.5f, 0.7f);
    if (p < cut) return;
    const float lit = Clamp01(-(dy + dx * 0.3f) / R + 0.6f);
    c.Set(x, y, Grey(150 + 50 * lit + 30 * p));
  });
}

void Sparks(Canvas& c, const Cell& cell, float t, std::uint32_t seed, int count) {
  Random rnd(seed);
  const float R = std::min(cell.w, cell.h) / 2.f;
  const float cx = cell.x + cell.w / 2.f, cy = cell.y + cell.h / 2.f;
  c.Clip(cell.x, cell.y, cell.w, cell.h);
  for (int k = 0; k < count; ++k) {
    const float ang = rnd.Range(0, 2 * kPi), speed = rnd.Range(0.4f, 1.0f);
    const float d0 = t * speed * R * 0.95f, d1 = std::max(0.f, d0 - R * 0.25f * speed);
    const float fall = t * t * R * 0.3f;
    c.Line(cx + std::cos(ang) * d1, cy + std::sin(ang) * d1 + fall * 0.5f, cx + std::cos(ang) * d0,
           cy + std::sin(ang) * d0 + fall, 1.6f, Rgb{255, 230, 150}, 1 - t * 0.8f);
  }
  c.Glow(cx, cy, R * 0.4f * (1 - t), Rgb{255, 240, 200}, 1 - t);
  c.NoClip();
}

void Ring(Canvas& c, const Cell& cell, float t) {
  const float R = std::min(cell.w, cell.h) / 2.f;
  const float r = R * (0.3f + 0.62f * t), width = R * (0.25f - 0.15f * t);
  EachPixel(cell, [&](int x, int y, float dx, float dy) {
    const float d = std::fabs(std::hypot(dx, dy) - r) / width;
    if (d < 1) Add(c, x, y, Rgb{210, 220, 230}, (1 - d * d) * (1 - t * 0.7f));
  });
}

void Flames(Canvas& c, const Cell& cell, float t, std::uint32_t seed) {
  // Tongues that lick upwards: noise rising through the frames bends and
  // breaks the flame's outline.
  EachPixel(cell, [&](int x, int y, float dx, float dy) {
    const float u = dx / (cell.w / 2.f), v = 0.5f - dy / cell.h;  // v: 0 bottom, 1 top
    const float n = Fbm(u * 1.6f, v * 2.6f - t * 2.5f, seed, 4);
    const float bend = u + (n - 0.5f) * 1.1f * v;
    // Narrow at the root, widest a quarter up, to a point at the top.
    const float width = std::pow(Clamp01(1 - v), 0.8f) * (0.75f + 0.5f * n) * Smooth(0, 0.28f, v + 0.03f);
    const float body = Clamp01((width - std::fabs(bend)) * 3.5f) * Clamp01(v * 12 + 0.4f) * Clamp01((n - v * 0.55f) * 3);
    if (body <= 0) return;
    Add(c, x, y, Heat(body * (1.1f - v * 0.7f) + 0.1f), Clamp01(body * 1.8f));
  });
}

void Streaks(Canvas& c, const Job& job, const Rgb& col, int count, float angle, float len, float width,
             float alpha) {
  Random rnd(HashText(job.key));
  for (int k = 0; k < count; ++k) {
    const float x = rnd.Range(0, job.w), y = rnd.Range(0, job.h), l = len * rnd.Range(0.5f, 1);
    const float dx = std::sin(angle) * l, dy = std::cos(angle) * l;
    // Drawn three times across the edges, so the picture tiles.
    for (int oy = -1; oy <= 1; ++oy)
      for (int ox = -1; ox <= 1; ++ox)
        c.Line(x + ox * job.w, y + oy * job.h, x + dx + ox * job.w, y + dy + oy * job.h, width, col,
               alpha * rnd.Range(0.5f, 1));
  }
}

// Cloud sprites: a soft heap of puffs, lit from above.
void Cloud(Canvas& c, const Cell& cell, std::uint32_t seed, const Rgb& lit, const Rgb& shadow) {
  Random rnd(seed);
  struct Blob {
    float x, y, r;
  };
  std::vector<Blob> blobs;
  const int n = 5 + rnd.Int(0, 4);
  for (int k = 0; k < n; ++k)
    blobs.push_back({rnd.Range(0.25f, 0.75f) * cell.w, rnd.Range(0.4f, 0.65f) * cell.h,
                     rnd.Range(0.12f, 0.24f) * std::min(cell.w * 1.3f, static_cast<float>(cell.h))});
  EachPixel(cell, [&](int x, int y, float, float) {
    const float px = static_cast<float>(x - cell.x), py = static_cast<float>(y - cell.y);
    float dens = -1;
    for (const Blob& b : blobs) dens = std::max(dens, 1 - std::hypot(px - b.x, (py - b.y) * 1.3f) / b.r);
    const float n2 = Fbm(px / 40.f, py / 40.f, seed, 4);
    dens = Clamp01((dens + (n2 - 0.5f) * 0.6f) * 2.2f);
    // Clouds are drawn without blending and black is see-through: a fading
    // colour would ring them in grey, so the edge thins out pixel by pixel.
    const float pick = static_cast<float>(Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) % 1000) / 1000.f;
    if (pick >= Smooth(0.05f, 0.45f, dens)) return;
    const float top = Clamp01(1 - (py - cell.h * 0.3f) / (cell.h * 0.5f));
    c.Set(x, y, Mix(shadow, lit, top * 0.8f + n2 * 0.2f));
  });
}

void Projectile(Canvas& c, const Job& job, const Rgb& col, float size) {
  c.Glow(job.w / 2.f, job.h / 2.f, job.w / 2.f * size, col, 1, 1.6f);
  c.Glow(job.w / 2.f, job.h / 2.f, job.w / 2.f * size * 0.35f, Rgb{255, 255, 240}, 1, 1);
}

// The animated effects by file: how many frames of which kind.
bool Animated(const Job& job, Canvas& c) {
  const std::string b = job.Base();
  const std::vector<Cell> cells = Cells(job);
  const std::uint32_t seed = HashText(job.key);
  const int n = static_cast<int>(cells.size());
  auto time = [&](int k) { return n > 1 ? static_cast<float>(k) / (n - 1) : 0.5f; };
  auto each = [&](const std::function<void(const Cell&, float, std::uint32_t)>& f) {
    for (int k = 0; k < n; ++k) {
      c.Clip(cells[static_cast<size_t>(k)].x, cells[static_cast<size_t>(k)].y, cells[static_cast<size_t>(k)].w, cells[static_cast<size_t>(k)].h);
      f(cells[static_cast<size_t>(k)], time(k), seed);
      c.NoClip();
    }
  };
  if (b == "expload01.bmp" || b == "expload02.bmp" || b == "expload03.bmp" || b == "expload04.bmp" ||
      b == "expload_fire01.bmp") {
    each([&](const Cell& cell, float t, std::uint32_t s) { Explosion(c, cell, t, s, b == "expload02.bmp"); });
    return true;
  }
  if (b == "flash01.bmp") {
    each([&](const Cell& cell, float t, std::uint32_t s) {
      Flash(c, cell, 1 - t * 0.8f, s, 9);
      Explosion(c, cell, t * 0.5f, s + 1, false);
    });
    return true;
  }
  if (b == "spark01.bmp") {
    each([&](const Cell& cell, float t, std::uint32_t s) { Sparks(c, cell, 0.1f + t * 0.9f, s, 28); });
    return true;
  }
  if (b == "shock_wave.bmp") {
    // The wave lays the four quarters of one ring side by side.
    Ring(c, {0, 0, job.w, job.h}, 0.55f);
    return true;
  }
  if (b == "bullet_fire_smoke.bmp") {
    each([&](const Cell& cell, float t, std::uint32_t s) { OpaqueSmoke(c, cell, t, s); });
    return true;
  }
  if (b == "smoke01.bmp" || b == "bullet_mg_smoke.bmp") {
    each([&](const Cell& cell, float t, std::uint32_t s) { Smoke(c, cell, t, s, Grey(150)); });
    return true;
  }
  if (b == "dirty_smoke.bmp" || b == "dirty_smoke_s.bmp") {
    const Rgb tone = b == "dirty_smoke_s.bmp" ? Rgb{200, 176, 130} : Rgb{130, 112, 90};
    each([&](const Cell& cell, float t, std::uint32_t s) { Smoke(c, cell, t, s, tone, 0.2f); });
    return true;
  }
  if (b == "fire_smoke.bmp") {
    each([&](const Cell& cell, float t, std::uint32_t s) {
      // A column leaving a fire: flames only at its foot, then smoke that
      // darkens and spreads as it climbs.
      Smoke(c, cell, 0.3f + t * 0.7f, s, Grey(95 - 35 * t), 0.05f);
      if (t < 0.2f) Flames(c, {cell.x + cell.w / 4, cell.y + cell.h / 3, cell.w / 2, cell.h * 2 / 3}, t * 20, s);
    });
    return true;
  }
  if (b == "fire01.bmp") {
    // A burning fragment's ribbon shows cells 2k and 2k + 1 side by side, the
    // left and right halves of one flame: frame k spans both.
    const int frames = n / 2;
    for (int k = 0; k < frames; ++k) {
      const Cell& left = cells[static_cast<size_t>(2 * k)];
      const Cell& right = cells[static_cast<size_t>(2 * k + 1)];
      // A row short at the root, so the frames keep their black corners.
      const Cell both{left.x, left.y, left.w + right.w, left.h - 1};
      c.Clip(both.x, both.y, both.w, both.h);
      Flames(c, both, frames > 1 ? 8.f * k / (frames - 1) : 0, seed);
      c.NoClip();
    }
    return true;
  }
  if (b == "fire02.bmp") {
    each([&](const Cell& cell, float t, std::uint32_t s) { Flames(c, cell, t * 8, s); });
    return true;
  }
  if (b == "120mm_muzzle_flash_ex.bmp") {
    // The longer blast: one look over fifteen frames, opaque as the others.
    each([&](const Cell& cell, float t, std::uint32_t s) { Blast(c, cell, t, s, 1); });
    return true;
  }
  if (b == "120mm_muzzle_flash.bmp") {
    // Three looks of a gun's blast, a row of six frames each: each row starts
    // on its own white-hot flash and ends in a grey puff breaking up.
    for (int k = 0; k < n; ++k) {
      const Cell& cell = cells[static_cast<size_t>(k)];
      const int row = k / 6;
      const float t = static_cast<float>(k % 6) / 5.f;
      const std::uint32_t s = seed + static_cast<std::uint32_t>(row) * 977u;
      c.Clip(cell.x, cell.y, cell.w, cell.h);
      Blast(c, cell, t, s, row);
      c.NoClip();
    }
    return true;
  }
  if (b == "range_sign.bmp") {
    // The range's sign: a board whose chevrons light one after another and
    // whose beacon blinks, eight frames of 64 x 64 in a 4 x 2 sheet.
    for (int k = 0; k < 8; ++k) {
      const int x = (k % 4) * 64, y = (k / 4) * 64;
      c.Clip(x, y, 64, 64);
      c.Rect(x + 30, y + 40, 4, 24, Rgb{90, 90, 96});
      c.Rect(x + 4, y + 10, 56, 32, Rgb{230, 170, 30});
      c.Frame(x + 4, y + 10, 56, 32, Rgb{40, 36, 30}, 2);
      for (int v = 0; v < 3; ++v) {
        const bool lit = v <= k % 4;
        const float cx = x + 16.f + v * 14.f, cy = y + 26.f;
        const Rgb col = lit ? Rgb{250, 40, 20} : Rgb{90, 60, 40};
        c.Line(cx - 4, cy - 8, cx + 4, cy, 3, col);
        c.Line(cx + 4, cy, cx - 4, cy + 8, 3, col);
      }
      const bool blink = k % 2 == 0;
      c.Disc(x + 32.f, y + 6.f, 4, blink ? Rgb{255, 230, 120} : Rgb{110, 80, 40});
      if (blink) c.Glow(x + 32.f, y + 6.f, 9, Rgb{255, 200, 80}, 0.8f);
      c.NoClip();
    }
    return true;
  }
  if (b == "bullet_mg_flash.bmp") {
    each([&](const Cell& cell, float t, std::uint32_t s) {
      Flash(c, cell, 1 - t * 0.85f, s + static_cast<std::uint32_t>(t * 100), 6);
    });
    return true;
  }
  if (b == "flare.bmp" || b == "dummy_bullet.bmp") {
    each([&](const Cell& cell, float t, std::uint32_t s) { Flash(c, cell, 1 - t * 0.3f, s, 8); });
    return true;
  }
  if (b == "shadow.bmp") {
    // One dark patch whose quarters lie on the shadow's four faces; black is
    // see-through, so the rim thins out by leaving pixels black.
    EachPixel({0, 0, job.w, job.h}, [&](int x, int y, float dx, float dy) {
      const float d = std::hypot(dx / (job.w * 0.42f), dy / (job.h * 0.47f));
      const float cover = Smooth(1.f, 0.55f, d);
      const float pick = static_cast<float>(Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) % 1000) / 1000.f;
      if (pick < cover) c.Set(x, y, Grey(14 + 10 * d));
    });
    return true;
  }
  if (b == "dirt.bmp") {
    each([&](const Cell& cell, float, std::uint32_t s) {
      Random rnd(s + static_cast<std::uint32_t>(cell.x));
      const int k = rnd.Int(3, 6);
      std::vector<float> xy;
      for (int i = 0; i < k; ++i) {
        const float a = i * 2 * kPi / k, r = cell.w * rnd.Range(0.2f, 0.42f);
        xy.push_back(cell.x + cell.w / 2.f + std::cos(a) * r);
        xy.push_back(cell.y + cell.h / 2.f + std::sin(a) * r);
      }
      c.Polygon(xy, Rgb{98, 78, 56});
      c.Disc(cell.x + cell.w * 0.42f, cell.y + cell.h * 0.42f, cell.w * 0.12f, Rgb{132, 108, 80});
    });
    return true;
  }
  if (b == "cloud.bmp" || b == "night_cloud.bmp" || b == "eve_cloud.bmp") {
    const Rgb lit = b == "night_cloud.bmp" ? Rgb{70, 76, 96} : b == "eve_cloud.bmp" ? Rgb{250, 190, 150} : Rgb{250, 250, 250};
    const Rgb shade = b == "night_cloud.bmp" ? Rgb{30, 32, 46} : b == "eve_cloud.bmp" ? Rgb{130, 90, 110} : Rgb{160, 166, 180};
    int k = 0;
    for (const Cell& cell : cells) {
      c.Clip(cell.x, cell.y, cell.w, cell.h);
      Cloud(c, cell, seed + static_cast<std::uint32_t>(k++) * 31u, lit, shade);
      c.NoClip();
    }
    return true;
  }
  return false;
}

}  // namespace

bool PaintEffect(const Job& job, Canvas& c) {
  if (!job.In("res/texture") && !job.In("res/texture/dirt_splash") && !job.In("res/texture/model/search_light"))
    return false;
  if (Animated(job, c)) return true;
  const std::string b = job.Base();
  const std::uint32_t seed = HashText(job.key);
  const Cell whole{0, 0, job.w, job.h};
  if (job.In("res/texture/model/search_light")) {
    // The beam: bright at the lamp (left), fading along its length.
    for (int x = 0; x < job.w; ++x) {
      const float t = static_cast<float>(x) / job.w;
      for (int y = 0; y < job.h; ++y) {
        const float across = std::fabs((y + 0.5f) / job.h - 0.5f) * 2;
        c.Set(x, y, Rgb{255, 250, 220} * (Clamp01(1 - across) * (1 - t) * 0.9f));
      }
    }
    return true;
  }
  if (job.In("res/texture/dirt_splash")) {
    // tex01 and tex02 are the left and right halves of one sheet of thrown
    // earth, the ground line at the bottom; tex03 is the plume standing along
    // its middle, the impact at the lower left.
    const int part = job.Number();
    Random rnd(seed);
    EachPixel(whole, [&](int x, int y, float, float) {
      float across = 0, up = 1 - (y + 0.5f) / job.h;
      if (part == 1) across = 1 - (x + 0.5f) / job.w;
      if (part == 2) across = (x + 0.5f) / job.w;
      if (part == 3) across = (x + 0.5f) / job.w * 0.6f;
      const float n = Fbm(x / 18.f, y / 18.f, HashText("dirt_splash"), 4);
      const float dens = Clamp01((1 - up * 0.9f - across * 0.8f + (n - 0.5f) * 0.9f) * 1.8f);
      if (dens < 0.15f) return;
      c.Set(x, y, Mix(Rgb{88, 70, 50}, Rgb{150, 124, 92}, Clamp01(n * 0.6f + up * 0.5f)) * (0.6f + 0.4f * dens));
    });
    for (int k = 0; k < 40; ++k) {
      const float x = rnd.Range(0.05f, 0.95f) * job.w, y = rnd.Range(0.05f, 0.8f) * job.h;
      c.Disc(x, y, rnd.Range(1.2f, 3.2f), Rgb{80, 62, 44});
    }
    return true;
  }
  if (b == "expload_flash.bmp" || b == "spark_effect.bmp" || b == "thunder_flash.bmp") {
    if (b == "thunder_flash.bmp") {
      // A forked bolt from the top.
      Random rnd(seed);
      float x = job.w * 0.5f, y = 0;
      while (y < job.h) {
        const float nx = x + rnd.Range(-18, 18), ny = y + rnd.Range(10, 24);
        c.Line(x, y, nx, ny, 5, Rgb{120, 130, 255}, 0.5f);
        c.Line(x, y, nx, ny, 1.8f, Rgb{240, 240, 255});
        if (rnd.Chance(0.15f)) c.Line(nx, ny, nx + rnd.Range(-40, 40), ny + rnd.Range(20, 50), 1, Rgb{200, 200, 255});
        x = nx;
        y = ny;
      }
      return true;
    }
    Flash(c, whole, 1, seed, b == "spark_effect.bmp" ? 12 : 0);
    return true;
  }
  if (b == "muzzle_flash1.bmp" || b == "muzzle_flash2.bmp") {
    // Half of a flame tongue, lying along the fin from the muzzle (left) to
    // its tip (right); the fin's axis is the lower edge of the first picture
    // and the upper edge of the second.
    const bool axis_below = b == "muzzle_flash1.bmp";
    EachPixel(whole, [&](int x, int y, float, float) {
      const float u = (x + 0.5f) / job.w;
      const float off = axis_below ? 1 - (y + 0.5f) / job.h : (y + 0.5f) / job.h;
      if (u < 0.03f) return;  // the muzzle end stays black, as every frame's corners do
      const float reach = 0.95f * std::pow(std::sin(kPi * std::min(1.f, u * 1.1f)), 0.7f) *
                          (0.75f + 0.5f * Fbm(u * 5, off * 2, seed, 3));
      if (off >= reach) return;
      const float core = 1 - off / reach;
      c.Set(x, y, Heat(core * (1.05f - u * 0.5f) + 0.15f) * Clamp01(core * 2.5f));
    });
    return true;
  }
  if (b == "muzzle_flash3.bmp") {
    Flash(c, whole, 1, seed, 8);
    return true;
  }
  if (b == "smoke_splash.bmp" || b == "smoke02.bmp" || b == "white_smoke.bmp" || b == "gun_smoke.bmp" ||
      b == "smoke_curtain.bmp") {
    Smoke(c, whole, 0.5f, seed, b == "smoke02.bmp" || b == "gun_smoke.bmp" ? Grey(130) : Grey(220), 0.01f);
    return true;
  }
  if (b == "sand_smoke.bmp" || b == "brake_dirt.bmp") {
    Smoke(c, whole, 0.5f, seed, Rgb{190, 166, 126}, 0.01f);
    return true;
  }
  if (b == "mark_smoke.bmp") {
    Smoke(c, whole, 0.5f, seed, Rgb{230, 110, 60}, 0.01f);
    return true;
  }
  if (b == "trace_line.bmp") {
    // Pale smoke: the picture's x runs along the segment, its y across the
    // ribbon. The same all along, so that segments join into one trail.
    for (int y = 0; y < job.h; ++y)
      for (int x = 0; x < job.w; ++x) {
        const float across = std::fabs((y + 0.5f) / job.h - 0.5f) * 2;
        const float n = Fbm(0, y / 12.f, seed, 3);
        if (across > 0.75f + 0.2f * n) continue;
        c.Set(x, y, Grey(235 - 80 * across * across - 20 * n));
      }
    return true;
  }
  if (b == "bullet mark.bmp") {
    c.Disc(job.w / 2.f, job.h / 2.f, job.w * 0.4f, Rgb{70, 66, 60});
    c.Disc(job.w / 2.f, job.h / 2.f, job.w * 0.22f, Rgb{20, 18, 16});
    c.Ring(job.w / 2.f, job.h / 2.f, job.w * 0.36f, 1.5f, Rgb{140, 136, 128});
    return true;
  }
  if (b == "bullet01.bmp" || b == "bullet07.bmp") {
    Projectile(c, job, b == "bullet07.bmp" ? Rgb{120, 200, 255} : Rgb{255, 200, 90}, 0.9f);
    return true;
  }
  if (b == "bullet03.bmp" || b == "mgun.bmp") {
    Projectile(c, job, Rgb{255, 170, 60}, 0.8f);
    return true;
  }
  if (b.rfind("bullet_resupply", 0) == 0) {
    // An ammunition crate with a rotating glint (frame by number).
    const int k = job.Number();
    c.Glow(job.w / 2.f, job.h / 2.f, job.w * 0.5f, Rgb{80, 200, 255}, 0.5f);
    c.Rect(job.w / 4, job.h / 3, job.w / 2, job.h / 3, Rgb{90, 100, 60});
    c.Frame(job.w / 4, job.h / 3, job.w / 2, job.h / 3, Rgb{200, 200, 150});
    c.Rect(job.w / 4 + 2, job.h / 2 - 1, job.w / 2 - 4, 3, Rgb{220, 190, 40});
    const float a = k * kPi / 3;
    c.Line(job.w / 2.f, job.h / 2.f, job.w / 2.f + std::cos(a) * job.w * 0.45f, job.h / 2.f + std::sin(a) * job.h * 0.45f, 2,
           Rgb{220, 250, 255}, 0.8f);
    return true;
  }
  if (b == "snow.bmp" || b == "snowstorm.bmp") {
    Random rnd(seed);
    const int n = b == "snow.bmp" ? 14 : 160;
    for (int k = 0; k < n; ++k) c.Disc(rnd.Range(2, job.w - 2.f), rnd.Range(2, job.h - 2.f), rnd.Range(0.8f, 2.2f), Rgb{235, 240, 250});
    if (b == "snowstorm.bmp") Streaks(c, job, Rgb{220, 225, 235}, 60, 1.2f, 30, 1, 0.5f);
    // Black is see-through, so a soft edge would show as a grey speck: a pixel
    // at least half covered is flake white, the rest nothing.
    for (int y = 0; y < job.h; ++y)
      for (int x = 0; x < job.w; ++x) c.Set(x, y, c.Get(x, y).g >= 110 ? Rgb{235, 240, 250} : Rgb{});
    return true;
  }
  if (b == "rain.bmp") {
    // One streak fills the picture: the drop's model is a single unit wide,
    // so whatever column it samples must show. y runs along the fall.
    for (int y = 0; y < job.h; ++y) {
      const float along = std::fabs((y + 0.5f) / job.h - 0.5f) * 2;
      if (along > 0.92f) continue;
      for (int x = 0; x < job.w; ++x) c.Set(x, y, Mix(Rgb{215, 225, 240}, Rgb{150, 165, 185}, along));
    }
    return true;
  }
  if (b == "storm.bmp") {
    Streaks(c, job, Rgb{170, 185, 200}, 140, 0.35f, 60, 1, 0.75f);
    return true;
  }
  if (b == "noise_effect.bmp") {
    Random rnd(seed);
    for (int y = 0; y < job.h; ++y) {
      const float band = rnd.Chance(0.05f) ? 1.5f : 1;
      for (int x = 0; x < job.w; ++x) c.Set(x, y, Grey(std::min(255.f, rnd.Range(10, 170) * band)));
    }
    return true;
  }
  if (b.rfind("big_cloud", 0) == 0) {
    Cloud(c, whole, seed, Rgb{250, 250, 250}, Rgb{150, 156, 172});
    return true;
  }
  if (b == "sim_target.bmp") {
    c.Fill(Rgb{230, 226, 214});
    for (int k = 5; k >= 1; --k) c.Disc(job.w / 2.f, job.h / 2.f, job.w * 0.09f * k, k % 2 ? Rgb{200, 40, 30} : Rgb{236, 232, 220});
    c.Line(job.w / 2.f, 4, job.w / 2.f, job.h - 4.f, 1, Rgb{40, 40, 40});
    c.Line(4, job.h / 2.f, job.w - 4.f, job.h / 2.f, 1, Rgb{40, 40, 40});
    c.Frame(0, 0, job.w, job.h, Rgb{60, 50, 40}, 3);
    return true;
  }
  return false;
}

}  // namespace pg
