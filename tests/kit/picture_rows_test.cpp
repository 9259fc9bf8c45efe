// Unscaled copies of loaded pictures read the picture's rows in place; what
// lands on the screen must be what the texel fetch gives, pixel for pixel.
// A screen drawn onto itself must still be read before it is written.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kit/internal.h"
#include "tests/harness/harness.h"
#include "tests/kit/kit_fixture.h"

namespace {

using PictureRowsTest = HeadlessKit;

std::vector<std::uint32_t> Screen() {
  std::vector<std::uint32_t> out;
  out.reserve(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) out.push_back(kit::test::BackBufferPixel(x, y));
  return out;
}

// Draws a frame the plain way (every texel through the plain fetch), then
// with every shortcut (rows read in place, colour numbers, the wide fetch):
// the two must agree pixel for pixel. `plain` gets the plain frame.
void ExpectTheShortcutsKeepEveryPixel(const std::function<void()>& draw_frame,
                                      std::vector<std::uint32_t>* plain) {
  kit::detail::UsePictureShortcuts(false);
  kit::test::UsePlainSpans(true);
  draw_frame();
  *plain = Screen();
  kit::test::UsePlainSpans(false);
  kit::detail::UsePictureShortcuts(true);
  draw_frame();
  const std::vector<std::uint32_t> shortcut = Screen();
  for (size_t p = 0; p < plain->size(); ++p)
    ASSERT_EQ(shortcut[p], (*plain)[p]) << "pixel " << p % 640 << "," << p / 640;
}

// A picture file of varied colours, some black.
void WriteNoisePicture(const std::string& path, int w, int h) {
  kit::detail::Image image(w, h);
  std::uint32_t s = 0x9E3779B9u;
  for (std::uint32_t& p : image.pixels) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    p = 0xFF000000u | ((s & 15) == 0 ? 0u : (s & 0xFFFFFFu));
  }
  ASSERT_TRUE(kit::detail::WritePng(path, image));
}

TEST_F(PictureRowsTest, RowsReadInPlaceGiveThePixelsOfTheFetch) {
  harness::TempGameDir dir(false);
  WriteNoisePicture(dir.path() + "/noise.png", 37, 29);
  harness::ScopedCwd cwd(dir.path());
  const int whole = LoadGraph("./noise.png");
  ASSERT_NE(whole, -1);
  const int part = DerivationGraph(3, 5, 17, 11, whole);
  // A screen is read in place too when it is not the one drawn into.
  const int screen = MakeScreen(37, 29);
  SetDrawScreen(screen);
  DrawGraph(0, 0, whole, 0);
  SetDrawScreen(DX_SCREEN_BACK);
  struct Look {
    int mode, param, bright, trans;
  };
  const Look looks[] = {
      {DX_BLENDMODE_NOBLEND, 255, 255, 0},
      {DX_BLENDMODE_ALPHA, 130, 200, 1},
      {DX_BLENDMODE_ADD, 255, 255, 1},
      {DX_BLENDMODE_MULA, 90, 120, 0},
  };
  // Copies whole, cut by the screen's and a draw area's edges, and of a
  // rectangle; mirrored ones and stretched ones take the fetch either way.
  auto draw_frame = [&] {
    ClsDrawScreen();
    DrawBox(0, 0, 640, 480, GetColor(90, 60, 30), 1);
    int i = 0;
    for (const Look& look : looks) {
      SetDrawBlendMode(look.mode, look.param);
      SetDrawBright(look.bright, 255, look.bright);
      for (int pic : {whole, part, screen}) {
        const int x = 20 + (i % 6) * 100, y = 40 + (i / 6) * 200;
        DrawGraph(x, y, pic, look.trans);
        DrawGraph(-11 + i, y + 60, pic, look.trans);
        DrawGraph(630 - i, 470 - i, pic, look.trans);
        DrawRectGraph(x + 50, y, 4, 2, 9, 20, pic, look.trans, 0);
        DrawTurnGraph(x, y + 100, pic, look.trans);
        DrawExtendGraph(x + 50, y + 100, x + 87, y + 129, pic, look.trans);
        SetDrawArea(x + 5, y + 130, x + 25, y + 150);
        DrawGraph(x, y + 125, pic, look.trans);
        SetDrawArea(0, 0, 640, 480);
        ++i;
      }
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    SetDrawBright(255, 255, 255);
  };
  std::vector<std::uint32_t> fetched;
  ExpectTheShortcutsKeepEveryPixel(draw_frame, &fetched);
  EXPECT_NE(fetched[static_cast<size_t>(45) * 640 + 45], fetched[0]);  // something was drawn
}

// An 8-bit BMP of 256 varied colours (some black), each texel a random number.
void WritePalettePicture(const std::string& path, int w, int h) {
  std::vector<std::uint8_t> b = {'B', 'M'};
  auto put = [&b](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const int row_bytes = (w + 3) / 4 * 4, offset = 14 + 40 + 256 * 4;
  put(static_cast<std::uint32_t>(offset + row_bytes * h), 4);
  put(0, 4);
  put(offset, 4);
  for (std::uint32_t v : {40u, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)})
    put(v, 4);
  put(1, 2);
  put(8, 2);
  for (std::uint32_t v : {0u, 0u, 2835u, 2835u, 256u, 0u}) put(v, 4);
  for (std::uint32_t i = 0; i < 256; ++i) put(i % 9 == 0 ? 0u : i * 0x9E3779B9u & 0xFFFFFFu, 4);
  std::uint32_t s = 0x2545F491u;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < row_bytes; ++x) {
      s ^= s << 13;
      s ^= s >> 17;
      s ^= s << 5;
      b.push_back(x < w ? static_cast<std::uint8_t>(s) : 0);
    }
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

TEST_F(PictureRowsTest, PalettePicturesSampledByNumberGiveThePixelsOfTheFetch) {
  harness::TempGameDir dir(false);
  WritePalettePicture(dir.path() + "/pal.bmp", 600, 440);  // large enough to keep its numbers
  harness::ScopedCwd cwd(dir.path());
  const int whole = LoadGraph("./pal.bmp");
  ASSERT_NE(whole, -1);
  const int part = DerivationGraph(40, 30, 200, 150, whole);
  ASSERT_FALSE(kit::detail::Graphs().Get(whole)->image->indices.empty());
  // Faces drawn small (short runs, texels far apart), turned, and large.
  auto draw_frame = [&] {
    ClsDrawScreen();
    int i = 0;
    for (int pic : {whole, part}) {
      for (int trans : {0, 1}) {
        const int x = 20 + i * 150;
        DrawModiGraph(x, 20, x + 6, 22, x + 5, 27, x - 1, 25, pic, trans);
        DrawModiGraph(x, 40, x + 30, 45, x + 25, 70, x - 5, 62, pic, trans);
        DrawModiGraph(x, 90, x + 140, 100, x + 120, 300, x + 10, 280, pic, trans);
        DrawExtendGraph(x, 320, x + 45, 350, pic, trans);
        DrawRotaGraph(x + 60, 420, 0.3, 0.7, pic, trans, 0);
        ++i;
      }
    }
  };
  std::vector<std::uint32_t> fetched;
  ExpectTheShortcutsKeepEveryPixel(draw_frame, &fetched);
  EXPECT_GT(std::count_if(fetched.begin(), fetched.end(),
                          [](std::uint32_t p) { return (p & 0xFFFFFFu) != 0; }),
            20000);  // the faces were drawn
  // Unblended draws take the palette as lit for the brightness: at another
  // brightness, and back, each colour lands as the plain blend gives it.
  ExpectTheShortcutsKeepEveryPixel(
      [&] {
        SetDrawBright(200, 90, 255);
        draw_frame();
        SetDrawBright(255, 255, 255);
      },
      &fetched);
  ExpectTheShortcutsKeepEveryPixel(draw_frame, &fetched);

  // A copy of the screen into the picture: its old numbers no longer hold.
  ClsDrawScreen();
  DrawBox(0, 0, 640, 480, GetColor(10, 200, 30), 1);
  ASSERT_EQ(GetDrawScreenGraph(0, 0, 600, 440, whole), 0);
  ClsDrawScreen();
  DrawModiGraph(0, 0, 60, 0, 60, 40, 0, 40, whole, 0);
  EXPECT_EQ(kit::test::BackBufferPixel(3, 2) & 0xFFFFFFu, 0x0AC81Eu);
}

TEST_F(PictureRowsTest, AScreenDrawnOntoItselfShiftsItsOldPixels) {
  // Short runs take a path of their own; both must read before they write.
  for (int kW : {3, 8, 40}) {
    SCOPED_TRACE(kW);
    const int screen = MakeScreen(kW, 1);
    SetDrawScreen(screen);
    for (int x = 0; x < kW; ++x) DrawPixel(x, 0, GetColor(x + 1, 0, 0));
    DrawGraph(1, 0, screen, 0);
    SetDrawScreen(DX_SCREEN_BACK);
    EXPECT_EQ(kit::test::GraphPixel(screen, 0, 0), 0x010000u);
    for (int x = 1; x < kW; ++x)
      ASSERT_EQ(kit::test::GraphPixel(screen, x, 0), static_cast<std::uint32_t>(x) << 16) << x;
  }
}

}  // namespace
