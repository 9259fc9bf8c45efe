// The Type-12's burner pictures: the nozzle warms from cold to white-hot with
// the level, and the flames grow with it on black, which shows through.
#include <gtest/gtest.h>

#include <string>

#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_sheet.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

struct Measure {
  int lit = 0;           // pixels that are not black
  double brightness = 0;  // mean of r + g + b over the rectangle
  bool black_corners = true;
};

Measure Measured(int handle, int image) {
  const CubSheetRun& r = kKervZuzi12Sheet[static_cast<std::size_t>(image - 1)];
  Measure m;
  long sum = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) {
      const std::uint32_t p = kit::test::GraphPixel(handle, x, y);
      sum += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
      m.lit += p != 0;
    }
  m.brightness = static_cast<double>(sum) / (r.width * r.height);
  for (int y : {r.y, r.y + r.height - 1})
    for (int x : {r.x, r.x + r.width - 1}) m.black_corners &= kit::test::GraphPixel(handle, x, y) == 0;
  return m;
}

TEST(KervZuzi12Pictures, GlowWarmsAndFlamesGrowWithTheLevel) {
  harness::ScopedCwd cwd(harness::GameFolder());
  ASSERT_TRUE(harness::StartHeadlessKit());
  for (const char* sheet : {"./Res/texture/model/kerv_zuzi12/texture000.bmp",
                            "./Res/texture/model/kerv_zuzi12/texture503.bmp"}) {
    SCOPED_TRACE(sheet);
    const int h = LoadGraph(sheet);
    ASSERT_NE(h, -1);
    for (int level = 0; level <= 7; ++level) {
      SCOPED_TRACE(testing::Message() << "level " << level);
      const Measure glow = Measured(h, 569 + level);
      EXPECT_EQ(glow.lit, kKervZuzi12Sheet[568].width * kKervZuzi12Sheet[568].height);  // no holes
      if (level > 0) {
        EXPECT_GT(glow.brightness, Measured(h, 568 + level).brightness);
      }
      for (int side : {0, 1}) {
        const Measure flame = Measured(h, 577 + 2 * level + side);
        EXPECT_TRUE(flame.black_corners);
        if (level == 0) {
          EXPECT_EQ(flame.lit, 0);
        } else {
          EXPECT_GT(flame.lit, Measured(h, 575 + 2 * level + side).lit);
        }
      }
    }
    DeleteGraph(h, 0);
  }
  DxLib_End();
  kit::test::Reset();
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
