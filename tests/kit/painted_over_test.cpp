// Rows a stretch of drawing paints over whole, found without drawing, and
// drawing kept to a band of rows: together they let a layer under an opaque
// one leave out what would be hidden, with the picture unchanged.
#include <cstdint>
#include <memory>
#include <string>

#include "kit/internal.h"
#include "tests/kit/kit_fixture.h"

namespace {

using kit::detail::BackBuffer;
using kit::detail::Graph;
using kit::detail::Graphs;
using kit::detail::Image;

// A picture of one colour, or with a black (see-through) texel in the middle.
int Picture(int w, int h, bool with_black) {
  // The pixels are filled before the graph is moved into the table, and callers keep only the
  // handle that Add returns.
  Graph g;
  g.image = std::make_shared<Image>(w, h);
  for (std::uint32_t& p : g.image->pixels) p = 0xFF336699u;
  // The texel keeps full alpha, so its black colour alone makes it the see-through one; in a 64 by
  // 64 picture it sits at column 32, row 32.
  if (with_black) g.image->Row(h / 2)[w / 2] = 0xFF000000u;
  g.width = w;
  g.height = h;
  return Graphs().Add(std::move(g));
}

// The rows set, as "first-last" stretches.
std::string Stretches(const kit::ScreenRows& rows) {
  std::string out;
  for (int r = 0; r < 480; ++r) {
    // A stretch begins at a set row whose upper neighbour is unset, so with rows 10 to 19 set, row
    // 10 writes "10-19" and rows 11 to 19 are skipped.
    if (!rows[r] || (r > 0 && rows[r - 1])) continue;
    int end = r;
    while (end + 1 < 480 && rows[end + 1]) ++end;
    // Both ends are inclusive, and no set rows give an empty string.
    out += (out.empty() ? "" : " ") + std::to_string(r) + "-" + std::to_string(end);
  }
  return out;
}

using PaintedOverTest = HeadlessKit;

TEST_F(PaintedOverTest, OnlyRowsPaintedEdgeToEdgeIndependentlyOfWhatLiesUnderCount) {
  const int keyed = Picture(64, 64, true), opaque = Picture(64, 64, false);
  struct Case {
    const char* name;
    std::function<void()> draw;
    const char* rows;
  };
  const Case cases[] = {
      {"unblended box", [] { DrawBox(0, 10, 640, 20, GetColor(9, 9, 9), 1); }, "10-19"},
      {"box short of the right edge", [] { DrawBox(0, 10, 639, 20, GetColor(9, 9, 9), 1); },
       ""},
      {"two halves meeting",
       [] {
         // Right and bottom edges are exclusive: the left half fills rows 30-39 and the right half
         // rows 35-44, so only 35-39 are covered across all 640 columns.
         DrawBox(0, 30, 320, 40, GetColor(9, 9, 9), 1);
         DrawBox(320, 35, 640, 45, GetColor(9, 9, 9), 1);
       },
       "35-39"},
      {"three pieces, one inside a word",
       [] {
         // The seams at x = 5 and x = 600 are not multiples of 32 or 64, so coverage has to be
         // joined bit by bit within a word.
         DrawBox(0, 50, 5, 52, GetColor(9, 9, 9), 1);
         DrawBox(5, 50, 600, 52, GetColor(9, 9, 9), 1);
         DrawBox(600, 50, 640, 52, GetColor(9, 9, 9), 1);
       },
       "50-51"},
      {"pieces a pixel apart",
       [] {
         // Column 5 stays unpainted, and one missing column is enough to disqualify a row.
         DrawBox(0, 50, 5, 52, GetColor(9, 9, 9), 1);
         DrawBox(6, 50, 640, 52, GetColor(9, 9, 9), 1);
       },
       ""},
      {"half-blended box",
       [] {
         // At half alpha the result still depends on the pixels beneath, so covering the full
         // width does not count.
         SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
         DrawBox(0, 10, 640, 20, GetColor(9, 9, 9), 1);
       },
       ""},
      {"box at full alpha",
       [] {
         SetDrawBlendMode(DX_BLENDMODE_ALPHA, 255);
         DrawBox(0, 10, 640, 20, GetColor(9, 9, 9), 1);
       },
       "10-19"},
      {"stretched picture", [=] { DrawExtendGraph(-5, 100, 645, 200, opaque, 0); },
       "100-199"},
      // Drawn with black see-through, a picture is not looked into for black.
      {"picture drawn see-through", [=] { DrawExtendGraph(-5, 100, 645, 200, keyed, 1); }, ""},
      {"picture with black drawn opaque", [=] { DrawExtendGraph(-5, 100, 645, 200, keyed, 0); },
       "100-199"},
      {"quad over the whole screen",
       [=] { DrawModiGraph(-100, -50, 740, -50, 740, 530, -100, 530, opaque, 0); }, "0-479"},
      {"cleared screen", [] { ClearDrawScreen(); }, "0-479"},
      {"drawn inside a draw area",
       [] {
         // The draw area's bottom is exclusive too, so rows 15-19 of the box are cut away.
         SetDrawArea(0, 0, 640, 15);
         DrawBox(0, 10, 640, 20, GetColor(9, 9, 9), 1);
       },
       "10-14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts unblended, whatever mode was in force before it.
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    EXPECT_EQ(Stretches(kit::RowsPaintedOver(c.draw)), c.rows);
  }
}

TEST_F(PaintedOverTest, LookingDrawsNothingLogsNothingAndKeepsTheDrawState) {
  const int opaque = Picture(64, 64, false);
  Image& back = BackBuffer();
  // Varied colours let a stray write show up, which a uniform screen could hide.
  for (size_t i = 0; i < back.pixels.size(); ++i)
    back.pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  // This is a copy, while back refers to the live buffer, so the two can be compared afterwards.
  const Image before = back;
  const std::uint64_t pixels = kit::test::PixelsDrawn();
  SetDrawBlendMode(DX_BLENDMODE_ADD, 77);
  SetDrawBright(10, 20, 30);
  // Logging starts after the state calls above and the log is then emptied, so any entry found
  // later must come from the look itself.
  kit::test::EnableCallLog(true);
  kit::test::ClearCallLog();
  const kit::ScreenRows rows = kit::RowsPaintedOver([=] {
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    SetDrawBright(255, 255, 255);
    DrawExtendGraph(0, 0, 640, 480, opaque, 0);
    DrawLine(0, 0, 639, 479, GetColor(255, 0, 0), 1);
    DrawString(10, 10, "text", GetColor(255, 255, 255));
    ClearDrawScreen();
  });
  EXPECT_TRUE(rows.all());
  EXPECT_TRUE(kit::test::CallLog().empty());
  EXPECT_EQ(kit::test::PixelsDrawn(), pixels);
  EXPECT_TRUE(back.pixels == before.pixels);
  // The state set inside is gone: an added box shows the ADD 77 and the dim brightness.
  DrawBox(0, 0, 1, 1, GetColor(255, 255, 255), 1);
  // The one entry is the box just drawn, which proves logging was on while the look left the log
  // empty.
  EXPECT_EQ(kit::test::CallLog().size(), 1u);
  const std::uint32_t was = before.Row(0)[0], now = back.Row(0)[0];
  // Blue is the low byte: white dimmed to 30 and added at 77 gives 30 * 77 / 255 = 9. Had the
  // state set inside the look survived, the box would have written 255.
  EXPECT_EQ(now & 0xFF, std::min(255u, (was & 0xFF) + 30u * 77u / 255u));
  kit::test::EnableCallLog(false);
}

TEST_F(PaintedOverTest, DrawingKeptToRowsLeavesTheOthersAsTheyWere) {
  const int opaque = Picture(64, 64, false);
  const std::uint32_t clear = 0xFF000000u;
  // One changed pixel marks a row here, unlike the edge-to-edge rule above, so even the one-column
  // line case reports its rows.
  const auto rows_touched = [&] {
    kit::ScreenRows touched;
    const Image& back = BackBuffer();
    for (int r = 0; r < 480; ++r)
      for (int x = 0; x < 640; ++x)
        if (back.Row(r)[x] != clear) touched[r] = true;
    return touched;
  };
  // The box overshoots the screen on every side, so only the draw area and the kept rows can limit
  // it.
  const auto box = [] { DrawBox(-10, -10, 700, 500, GetColor(200, 100, 50), 1); };
  struct Case {
    const char* name;
    int area_bottom, top, bottom;  // the draw area's last row + 1, the rows kept to
    std::function<void()> draw;
    const char* rows;
  };
  // The copy would cover rows 90-153 by itself, so the band trims it at both ends. With the area
  // ending at 110, the two limits intersect to 100-109.
  const Case cases[] = {
      {"box", 480, 100, 130, box, "100-129"},
      {"quad", 480, 100, 130,
       [=] { DrawModiGraph(-100, -50, 740, -50, 740, 530, -100, 530, opaque, 0); }, "100-129"},
      {"copy", 480, 100, 130, [=] { DrawGraph(0, 90, opaque, 0); }, "100-129"},
      {"line", 480, 100, 130, [] { DrawLine(5, 0, 5, 480, GetColor(200, 100, 50), 1); },
       "100-129"},
      {"rows past the draw area", 110, 100, 130, box, "100-109"},
      {"a band of no rows", 480, 300, 200, box, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDrawScreen();
    SetDrawArea(0, 0, 640, c.area_bottom);
    kit::KeepToRows(c.top, c.bottom);
    c.draw();
    // The band is opened to the full screen again so that it does not carry over into the next
    // case's clear.
    kit::KeepToRows(0, 480);
    EXPECT_EQ(Stretches(rows_touched()), c.rows);
  }
}

}  // namespace
