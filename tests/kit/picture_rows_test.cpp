// Unscaled copies of loaded pictures read the picture's rows in place; what
// lands on the screen must be what the texel fetch gives, pixel for pixel.
// A screen drawn onto itself must still be read before it is written.
#include <cstdint>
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
      for (int pic : {whole, part}) {
        const int x = 40 + (i % 4) * 150, y = 40 + (i / 4) * 200;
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
  kit::detail::UsePictureShortcuts(false);
  kit::test::UsePlainSpans(true);
  draw_frame();
  const std::vector<std::uint32_t> fetched = Screen();
  kit::test::UsePlainSpans(false);
  kit::detail::UsePictureShortcuts(true);
  draw_frame();
  const std::vector<std::uint32_t> in_place = Screen();
  ASSERT_NE(fetched[static_cast<size_t>(45) * 640 + 45], fetched[0]);  // something was drawn
  for (size_t p = 0; p < fetched.size(); ++p)
    ASSERT_EQ(in_place[p], fetched[p]) << "pixel " << p % 640 << "," << p / 640;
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
