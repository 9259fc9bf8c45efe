/*
 * Draws antialiased text onto a Canvas by letting the kit render it and copying the pixels back.
 * Render turns a string into a coverage mask on an off-screen graph and caches it by text, size
 * and thickness; Text then stamps that mask for shadow, outline and fill, while TextWidth reads
 * only its width. The font map, the mask cache and the kit share one mutex, which the public
 * functions take before calling Render.
 */
#include "tools/picture_gen/text.h"

#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_test.h"

namespace pg {
namespace {

std::mutex& Lock() {
  static std::mutex m;
  return m;
}

struct Mask {
  int w = 0, h = 0;
  std::vector<std::uint8_t> a;
};

std::map<std::pair<int, int>, int>& Fonts() {
  static std::map<std::pair<int, int>, int> fonts;
  return fonts;
}

int FontOf(int size, int thickness) {
  auto [it, added] = Fonts().try_emplace({size, thickness}, -1);
  // The result is stored even when it is -1, so a failed size is not tried again.
  if (added) it->second = CreateFontToHandle(nullptr, size, thickness, DX_FONTTYPE_ANTIALIASING);
  return it->second;
}

// The coverage of the text, rendered white on black by the kit and read back.
Mask Render(const std::string& text, int size, int thickness) {
  static std::map<std::tuple<std::string, int, int>, Mask> cache;
  auto key = std::make_tuple(text, size, thickness);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  Mask m;
  const int font = FontOf(size, thickness);
  if (font != -1 && !text.empty()) {
    const int w = GetDrawStringWidthToHandle(text.c_str(), static_cast<int>(text.size()), font);
    // Four pixels on each side keep glyph edges off the border; the 8 subtracted in TextWidth and
    // Text must match. A 40 pixel string gives a 48 pixel mask.
    const int pad = 4;
    m.w = w + 2 * pad;
    m.h = size + size / 2 + 2 * pad;
    const int screen = MakeScreen(m.w, m.h, 0);
    SetDrawScreen(screen);
    ClearDrawScreen();
    DrawStringToHandle(pad, pad, text.c_str(), GetColor(255, 255, 255), font);
    m.a.resize(static_cast<size_t>(m.w) * m.h);
    // White text has equal colour bytes, so one of them is enough as coverage.
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x)
        m.a[static_cast<size_t>(y) * m.w + x] =
            static_cast<std::uint8_t>(kit::test::GraphPixel(screen, x, y) >> 8 & 255);
    SetDrawScreen(DX_SCREEN_BACK);
    DeleteGraph(screen);
  }
  cache.emplace(key, m);
  return m;
}

void Stamp(Canvas& c, const Mask& m, int x, int y, const Rgb& colour, float alpha) {
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i) {
      const std::uint8_t a = m.a[static_cast<size_t>(j) * m.w + i];
      if (a) c.Blend(x + i, y + j, colour, alpha * a / 255.f);
    }
}

}  // namespace

bool StartKit() {
  std::lock_guard<std::mutex> lock(Lock());
  kit::test::Reset();
  kit::test::SetHeadless(true);
  kit::test::UseVirtualClock(0);
  return DxLib_Init() == 0;
}

void StopKit() {
  std::lock_guard<std::mutex> lock(Lock());
  DxLib_End();
  kit::test::Reset();
}

int TextWidth(const std::string& text, int size, int thickness) {
  std::lock_guard<std::mutex> lock(Lock());
  const Mask m = Render(text, size, thickness);
  return m.w > 8 ? m.w - 8 : 0;
}

int Text(Canvas& c, int x, int y, const std::string& text, const TextStyle& s) {
  // The mask is copied out under the lock, so the stamping below runs without it.
  Mask m;
  {
    std::lock_guard<std::mutex> lock(Lock());
    m = Render(text, s.size, s.thickness);
  }
  const int w = m.w > 8 ? m.w - 8 : 0;
  int left = x;
  if (s.align == Align::Centre) left = x - w / 2;
  if (s.align == Align::Right) left = x - w;
  const int ox = left - 4, oy = y - 4;
  if (s.shadow) Stamp(c, m, ox + s.shadow, oy + s.shadow, s.shadowColour, s.alpha * 0.8f);
  // Each pass stamps one square ring of offsets: 8 copies for d = 1, 16 more for d = 2.
  for (int d = 1; d <= s.outline; ++d)
    for (int dy = -d; dy <= d; ++dy)
      for (int dx = -d; dx <= d; ++dx)
        if (std::max(std::abs(dx), std::abs(dy)) == d) Stamp(c, m, ox + dx, oy + dy, s.outlineColour, s.alpha);
  Stamp(c, m, ox, oy, s.colour, s.alpha);
  return w;
}

}  // namespace pg
