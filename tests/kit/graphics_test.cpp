/*
 * Drives the drawing calls on a headless 640 x 480 screen and compares exact pixel values read
 * from the back buffer, from pictures and from the presented frame. A typical test paints a small
 * source picture off screen, draws it to the back buffer and samples pixels just inside and just
 * outside each edge. The quad tests go further and run the same corners through a plain triangle
 * filler kept here, then compare the screen with its result. Target, blend mode, brightness and
 * draw area persist between calls, so the order of calls inside a test matters; in particular,
 * choosing a draw screen resets the draw area.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "kit/internal.h"
#include "tests/harness/harness.h"
#include "tests/kit/kit_fixture.h"

namespace {

using kit::test::BackBufferPixel;

// Packs the channels as 0x00RRGGBB, the layout the pixel readers return with no alpha bits, so
// black compares equal to 0u. Nothing is masked: each argument must lie in 0 to 255 or it spills
// into its neighbour. Rgb(1, 2, 3) gives 0x010203.
constexpr std::uint32_t Rgb(int r, int g, int b) {
  return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
         static_cast<std::uint32_t>(b);
}

// A screen picture of the given size, filled by `paint` while it is the target.
template <typename Paint>
int MakePicture(int w, int h, Paint paint) {
  // The target returns to the back buffer before the handle is handed out, so a caller can draw at
  // once. That switch also resets the draw area, so a test must make its pictures first and call
  // SetDrawArea afterwards.
  int screen = MakeScreen(w, h);
  SetDrawScreen(screen);
  paint();
  SetDrawScreen(DX_SCREEN_BACK);
  return screen;
}

// A 16 x 16 picture with a colour per quarter: red, green / white, blue.
int QuarterPicture() {
  // Right and bottom corners are exclusive, so the four 8 x 8 boxes tile the picture without gap
  // or overlap. Four different corners let a test tell a turn from a mirror image.
  return MakePicture(16, 16, [] {
    DrawBox(0, 0, 8, 8, GetColor(255, 0, 0), 1);
    DrawBox(8, 0, 16, 8, GetColor(0, 255, 0), 1);
    DrawBox(8, 8, 16, 16, GetColor(0, 0, 255), 1);
    DrawBox(0, 8, 8, 16, GetColor(255, 255, 255), 1);
  });
}

using GraphicsTest = HeadlessKit;

// One source colour drawn over one destination. Only red brightness varies; green and blue stay at
// 255, which shows that the channels are scaled separately.
struct BlendCase {
  int mode, param;
  int bright_r;
  std::uint32_t expected;
};

// The ALPHA rows follow dst + (src - dst) * param / 255, truncated toward zero: green is 150 +
// (-50 * 128 / 255) = 150 - 25 = 125. MUL gives 200 * 100 / 255 = 78 for red, and MULA mixes that
// product in by the parameter: 100 + (78 - 100) * 128 / 255 = 89. INVSRC mixes in 255 - src
// instead, so red 55 gives 100 - 22 = 78. With brightness 128 the inverse becomes 55 * 128 / 255 =
// 27.
TEST_F(GraphicsTest, BlendModesOnAKnownPixelPair) {
  // Destination (100, 150, 200), source (200, 100, 50), truncating arithmetic.
  const BlendCase cases[] = {
      {DX_BLENDMODE_NOBLEND, 128, 255, Rgb(200, 100, 50)},
      {DX_BLENDMODE_ALPHA, 128, 255, Rgb(150, 125, 125)},
      {DX_BLENDMODE_ADD, 128, 255, Rgb(200, 200, 225)},
      {DX_BLENDMODE_SUB, 128, 255, Rgb(0, 100, 175)},
      {DX_BLENDMODE_MUL, 128, 255, Rgb(78, 58, 39)},
      {DX_BLENDMODE_INVSRC, 128, 255, Rgb(78, 152, 202)},
      {DX_BLENDMODE_INVSRC, 255, 128, Rgb(27, 155, 205)},  // brightness tints the inverse
      {DX_BLENDMODE_MULA, 128, 255, Rgb(89, 104, 120)},
      {DX_BLENDMODE_ALPHA, 128, 128, Rgb(100, 125, 125)},  // red brightness halves the source
      {DX_BLENDMODE_ALPHA, 300, 255, Rgb(200, 100, 50)},   // parameter clamped to 255
      {DX_BLENDMODE_ADD, -5, 255, Rgb(100, 150, 200)},     // parameter clamped to 0
  };
  for (const BlendCase& c : cases) {
    // Blend mode and brightness carry over from the case before, so both are made neutral before
    // the destination is repainted. Otherwise the starting colour would itself be blended.
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    SetDrawBright(255, 255, 255);
    DrawBox(0, 0, 4, 4, GetColor(100, 150, 200), 1);
    SetDrawBlendMode(c.mode, c.param);
    SetDrawBright(c.bright_r, 255, 255);
    DrawBox(0, 0, 4, 4, GetColor(200, 100, 50), 1);
    EXPECT_EQ(BackBufferPixel(1, 1), c.expected) << "mode " << c.mode << " param " << c.param
                                                 << " bright " << c.bright_r;
  }
}

TEST_F(GraphicsTest, BlendAppliesToPicturesAsToShapes) {
  // The picture is made while no blending is set, so it stores the full source colour. Its later
  // drawing must then give the same (150, 125, 125) as the ALPHA row for boxes.
  int pic = MakePicture(4, 4, [] { DrawBox(0, 0, 4, 4, GetColor(200, 100, 50), 1); });
  DrawBox(0, 0, 10, 10, GetColor(100, 150, 200), 1);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
  DrawGraph(2, 2, pic, 0);
  EXPECT_EQ(BackBufferPixel(3, 3), Rgb(150, 125, 125));
  // The picture covers 2 to 5 on both axes, so (1, 1) shows the untouched destination.
  EXPECT_EQ(BackBufferPixel(1, 1), Rgb(100, 150, 200));
}

TEST_F(GraphicsTest, TransparentBlackOnlyWithTheFlag) {
  // Only the right pixel is painted; the left one relies on a new screen starting out black.
  int pic = MakePicture(2, 1, [] { DrawPixel(1, 0, GetColor(255, 0, 0)); });
  DrawBox(0, 0, 20, 20, GetColor(0, 0, 200), 1);
  DrawGraph(0, 0, pic, 1);
  EXPECT_EQ(BackBufferPixel(0, 0), Rgb(0, 0, 200));  // black left out
  EXPECT_EQ(BackBufferPixel(1, 0), Rgb(255, 0, 0));
  DrawGraph(0, 5, pic, 0);
  EXPECT_EQ(BackBufferPixel(0, 5), Rgb(0, 0, 0));  // black drawn
  // The same through the quad path.
  DrawModiGraph(10, 10, 12, 10, 12, 11, 10, 11, pic, 1);
  // The quad is two pixels wide and one high, the picture's own size, so each screen pixel takes
  // exactly one texel and the black one must again be left out.
  EXPECT_EQ(BackBufferPixel(10, 10), Rgb(0, 0, 200));
  EXPECT_EQ(BackBufferPixel(11, 10), Rgb(255, 0, 0));
}

// A derived picture has to keep the pixels it needs alive by itself. The parent's handle dies at
// once, while the sub-image still reports its size and draws its colour.
TEST_F(GraphicsTest, SubImageOutlivesItsSource) {
  int parent = MakePicture(4, 4, [] { DrawBox(2, 2, 4, 4, GetColor(10, 200, 30), 1); });
  int sub = DerivationGraph(2, 2, 2, 2, parent);
  ASSERT_NE(sub, -1);
  EXPECT_EQ(DeleteGraph(parent), 0);
  // The null outputs do not matter here: the call has to fail because the handle is gone.
  EXPECT_EQ(GetGraphSize(parent, nullptr, nullptr), -1);
  int w = 0, h = 0;
  EXPECT_EQ(GetGraphSize(sub, &w, &h), 0);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  DrawGraph(10, 10, sub, 0);
  EXPECT_EQ(BackBufferPixel(11, 11), Rgb(10, 200, 30));
  // Rectangles outside the source and deleted handles are refused.
  EXPECT_EQ(DerivationGraph(1, 1, 2, 2, sub), -1);
  // A 1 x 1 rectangle at the origin would fit the old picture, so only the deleted handle can
  // explain the refusal.
  EXPECT_EQ(DerivationGraph(0, 0, 1, 1, parent), -1);
  EXPECT_EQ(DeleteGraph(-1), -1);
  EXPECT_EQ(DrawGraph(0, 0, -1, 0), -1);
}

// The four corners are given in the picture's order: top-left, top-right, bottom-right,
// bottom-left. Here 16 texels stretch over 64 pixels, from 100 up to and including 163, as the far
// edges are exclusive.
TEST_F(GraphicsTest, ModiGraphCornersLandWhereAsked) {
  int pic = QuarterPicture();
  DrawModiGraph(100, 100, 164, 100, 164, 164, 100, 164, pic, 0);
  EXPECT_EQ(BackBufferPixel(100, 100), Rgb(255, 0, 0));
  EXPECT_EQ(BackBufferPixel(163, 100), Rgb(0, 255, 0));
  EXPECT_EQ(BackBufferPixel(163, 163), Rgb(0, 0, 255));
  EXPECT_EQ(BackBufferPixel(100, 163), Rgb(255, 255, 255));
  // One point just beyond each side: left, right, bottom and top.
  for (auto [x, y] : {std::pair{99, 100}, {164, 120}, {120, 164}, {120, 99}})
    EXPECT_EQ(BackBufferPixel(x, y), 0u) << x << "," << y;

  // Turned a quarter: the picture's top-left corner goes to the top-right.
  ClsDrawScreen();
  // The first corner is now the top-right of the screen square. The picture's top-right therefore
  // lands at the bottom-right (green) and its bottom-left at the top-left (white).
  DrawModiGraph(164, 100, 164, 164, 100, 164, 100, 100, pic, 0);
  EXPECT_EQ(BackBufferPixel(162, 101), Rgb(255, 0, 0));
  EXPECT_EQ(BackBufferPixel(162, 162), Rgb(0, 255, 0));
  EXPECT_EQ(BackBufferPixel(101, 101), Rgb(255, 255, 255));
}

TEST_F(GraphicsTest, AxisAlignedQuadCoversExactlyThePicture) {
  // Distinct pixels: the quad must sample each exactly where DrawGraph puts it.
  int pic = MakePicture(7, 5, [] {
    // The largest values are 190 and 170, so no channel wraps and each of the 35 pixels keeps its
    // own colour. A sample off by one texel therefore shows.
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) DrawPixel(x, y, GetColor(x * 30 + 10, y * 40 + 10, 99));
  });
  DrawGraph(10, 10, pic, 0);
  DrawModiGraph(30, 10, 37, 10, 37, 15, 30, 15, pic, 0);
  // The picture covers x 10 to 16 and y 10 to 14. The loop takes in one more pixel on each side,
  // so a quad that spills over its edge fails too.
  for (int y = 9; y <= 15; ++y)
    for (int x = 9; x <= 17; ++x)
      ASSERT_EQ(BackBufferPixel(x, y), BackBufferPixel(x + 20, y)) << x << "," << y;
}

// The triangle filler as first written: every row recomputes its edges from
// the corners and rounds through the library. Any faster filler must pick the
// very same pixels and texels, or the pinned frames and replays drift.
struct PlainVertex {
  // Position in screen pixels and texture place in texels, not in fractions of the picture: the
  // far corner of a 23 x 17 picture is u = 23, v = 17.
  double x, y, u, v;
};

// The ends are put in a fixed order first, so two triangles sharing an edge compute identical
// doubles whichever way round they name it, and no gap or overlap opens along a quad's diagonal.
// The edge must not be level, as that would divide by zero; PlainTriangle only asks for rows whose
// centre lies within the edge's height. The edge (0, 0) to (4, 8) gives 1.25 at y = 2.5.
double PlainEdgeX(PlainVertex a, PlainVertex b, double y) {
  if (a.y > b.y || (a.y == b.y && a.x > b.x)) std::swap(a, b);
  return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
}

// Writes, for each pixel covered, the texel it samples, encoded as u << 8 | v.
void PlainTriangle(std::vector<std::uint32_t>& out, int cx1, int cy1, int cx2, int cy2,
                   PlainVertex p0, PlainVertex p1, PlainVertex p2, int tw, int th) {
  // Twice the signed area. A triangle with almost none covers nothing, and its gradients below
  // would divide by a value near zero.
  double area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
  if (std::fabs(area) < 1e-9) return;
  // Three swaps sort the corners by y, so p0 is the top, p2 the bottom, and the edge p0 to p2
  // spans every row. Swapping can flip the winding, so the side of the long edge is worked out
  // again after this.
  if (p1.y < p0.y) std::swap(p0, p1);
  if (p2.y < p0.y) std::swap(p0, p2);
  if (p2.y < p1.y) std::swap(p1, p2);
  // Solves for the change of u and v per pixel across and down, which is constant over the whole
  // triangle. A 23-texel picture stretched over 46 pixels gives dudx = 0.5 and dudy = 0.
  double ax = p1.x - p0.x, ay = p1.y - p0.y, bx = p2.x - p0.x, by = p2.y - p0.y;
  double det = ax * by - bx * ay;
  double au = p1.u - p0.u, bu = p2.u - p0.u, av = p1.v - p0.v, bv = p2.v - p0.v;
  double dudx = (au * by - bu * ay) / det, dudy = (bu * ax - au * bx) / det;
  double dvdx = (av * by - bv * ay) / det, dvdy = (bv * ax - av * bx) / det;
  // A row belongs to the triangle when its centre lies at or below the top and above the bottom. A
  // top at 10.5 keeps row 10, while 10.6 starts at row 11. Using the same rounding for both ends
  // keeps triangles that meet at a height from both claiming a row.
  int row_first = std::max(static_cast<int>(std::ceil(p0.y - 0.5)), cy1);
  int row_end = std::min(static_cast<int>(std::ceil(p2.y - 0.5)), cy2);
  // With y growing downward, a positive cross product puts the middle corner to the right of the
  // long edge, so the long edge bounds each row on the left.
  bool long_on_left = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y) > 0;
  for (int row = row_first; row < row_end; ++row) {
    double y = row + 0.5;
    double xa = PlainEdgeX(p0, p2, y);
    double xb = (y < p1.y) ? PlainEdgeX(p0, p1, y) : PlainEdgeX(p1, p2, y);
    // The same centre rule across: edges at 100.0 and 164.0 give pixels 100 to 163. The span is
    // cut to the draw area here, before any texel is worked out.
    int first = std::max(static_cast<int>(std::ceil((long_on_left ? xa : xb) - 0.5)), cx1);
    int end = std::min(static_cast<int>(std::ceil((long_on_left ? xb : xa) - 0.5)), cx2);
    if (first >= end) continue;
    // Texture coordinates are evaluated at the centre of the first pixel kept after clipping.
    // Starting at the unclipped edge and stepping in would gather different rounding and could
    // pick other texels.
    double px = first + 0.5;
    double u = p0.u + dudx * (px - p0.x) + dudy * (y - p0.y);
    double v = p0.v + dvdx * (px - p0.x) + dvdy * (y - p0.y);
    // Positions become 16.16 fixed point: the start is rounded down, the step to the nearest unit.
    // With dudx = 0.5 the step is 32768, so a start at u = 0.25 reads texels 0, 0, 1, 1.
    std::int64_t fu = static_cast<std::int64_t>(std::floor(u * 65536.0));
    std::int64_t fv = static_cast<std::int64_t>(std::floor(v * 65536.0));
    std::int64_t du = std::llround(dudx * 65536.0), dv = std::llround(dvdx * 65536.0);
    for (int x = first; x < end; ++x, fu += du, fv += dv) {
      // Accumulated rounding can step just outside the picture. A position of -1 shifts down to
      // texel -1 and is held at 0; u = 23 in a 23-wide picture is held at 22.
      int tu = std::clamp(static_cast<int>(fu >> 16), 0, tw - 1);
      int tv = std::clamp(static_cast<int>(fv >> 16), 0, th - 1);
      // The buffer is one 640-wide screen, and the clip rectangle must keep row and x inside it,
      // as no other bound is checked. The picture must be at most 256 texels high for v to fit the
      // low byte.
      out[static_cast<size_t>(row) * 640 + x] = static_cast<std::uint32_t>(tu << 8 | tv);
    }
  }
}

TEST_F(GraphicsTest, QuadsPickThePixelsAndTexelsOfThePlainRowArithmetic) {
  // Texel (u, v) holds the colour u << 8 | v (plus one, so none is black).
  constexpr int kW = 23, kH = 17;
  int pic = MakePicture(kW, kH, [] {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) DrawPixel(x, y, GetColor(0, x + 1, y + 1));
  });
  // A fixed seed makes a quad number in a failure message reproducible. The state runs on through
  // both clips and both span kinds, so the four passes draw 800 quads without starting the
  // sequence over. It must start non-zero, since this generator would otherwise stay at zero.
  std::uint32_t state = 0x9E3779B9u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  // Corners on quarter pixels and odd fractions; some quads reach off screen,
  // some run through a draw area's edge, some are folded or thin.
  struct Clip {
    int x1, y1, x2, y2;
  };
  // The eight-wide texel fetch where the processor has it, and the plain one.
  for (bool plain_spans : {false, true}) {
    for (Clip clip : {Clip{0, 0, 640, 480}, Clip{37, 21, 301, 250}}) {
      kit::test::UsePlainSpans(plain_spans);
      SetDrawArea(clip.x1, clip.y1, clip.x2, clip.y2);
      for (int q = 0; q < 200; ++q) {
        // Centres run from -40 to 679 across and -40 to 519 down, so quads hang over every side of
        // the screen.
        float cx = static_cast<float>(next() % 720) - 40.0f;
        float cy = static_cast<float>(next() % 560) - 40.0f;
        float xy[8];
        // The cast to int comes before the subtraction because the generator is unsigned and would
        // wrap below 600. Offsets run from -37.5 to 37.4375 in sixteenths of a pixel, which a
        // float holds exactly.
        for (float& c : xy) c = static_cast<float>(static_cast<int>(next() % 1200) - 600) / 16.0f;
        for (int k = 0; k < 8; k += 2) {
          xy[k] += cx;
          xy[k + 1] += cy;
        }
        if (q % 7 == 0) xy[3] = xy[1];  // a flat top edge
        if (q % 11 == 0) xy[6] = xy[4] + 0.001f;  // a near-vertical edge
        ClsDrawScreen();
        ASSERT_EQ(
            DrawModiGraphF(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7], pic, 0), 0);
        // All ones marks a pixel no triangle covers. No texel can encode to it, as the largest is
        // 22 << 8 | 16.
        std::vector<std::uint32_t> want(640 * 480, 0xFFFFFFFFu);
        PlainVertex c0{xy[0], xy[1], 0, 0}, c1{xy[2], xy[3], kW, 0}, c2{xy[4], xy[5], kW, kH},
            c3{xy[6], xy[7], 0, kH};
        // The quad is split along the diagonal from c0 to c2. Where a folded quad overlaps itself
        // the second triangle overwrites the first, so this order is part of the expected result.
        PlainTriangle(want, clip.x1, clip.y1, clip.x2, clip.y2, c0, c1, c2, kW, kH);
        PlainTriangle(want, clip.x1, clip.y1, clip.x2, clip.y2, c0, c2, c3, kW, kH);
        for (int y = 0; y < 480; ++y)
          for (int x = 0; x < 640; ++x) {
            std::uint32_t w = want[static_cast<size_t>(y) * 640 + x];
            std::uint32_t expected = w == 0xFFFFFFFFu ? 0u : Rgb(0, (w >> 8) + 1, (w & 0xFF) + 1);
            // Compared by hand and stopped at the first difference, because one quad means 307,200
            // pixels.
            if (BackBufferPixel(x, y) != expected)
              FAIL() << (plain_spans ? "plain" : "wide") << " quad " << q << " pixel " << x
                     << "," << y << " clip " << clip.x1 << ": " << BackBufferPixel(x, y)
                     << " not " << expected;
          }
      }
    }
  }
  kit::test::UsePlainSpans(false);
}

TEST_F(GraphicsTest, QuadsBesideTheDrawAreaEdgesKeepEveryPixelTheyReach) {
  // Tall thin quads, leaning both ways, slid across the left and right edges
  // of a draw area in eighths of a pixel: those wholly beside it are skipped
  // without walking their rows, and none that reaches a pixel inside may be.
  constexpr int kW = 5, kH = 7;
  int pic = MakePicture(kW, kH, [] {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) DrawPixel(x, y, GetColor(0, x + 1, y + 1));
  });
  constexpr int kX1 = 100, kY1 = 40, kX2 = 300, kY2 = 400;
  SetDrawArea(kX1, kY1, kX2, kY2);
  for (int edge : {kX1, kX2})
    for (float lean : {0.0f, 1.5f, -1.5f})
      for (float step = -32; step <= 32; ++step) {
        // Eighths from -4 to +4 pixels around the edge, all exact in a float. The quad is 2 pixels
        // wide at its top, and its ends at about 10 and 470 lie above and below the draw area. The
        // lean moves the second corner down and the third corner sideways.
        const float x = static_cast<float>(edge) + step / 8.0f;
        const float xy[8] = {x - 1.25f, 10.0f, x + 0.75f, 10.0f + lean, x + 0.75f + lean, 470.0f,
                             x - 1.25f,  470.0f};
        ClsDrawScreen();
        ASSERT_EQ(
            DrawModiGraphF(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7], pic, 0), 0);
        std::vector<std::uint32_t> want(640 * 480, 0xFFFFFFFFu);
        PlainVertex c0{xy[0], xy[1], 0, 0}, c1{xy[2], xy[3], kW, 0}, c2{xy[4], xy[5], kW, kH},
            c3{xy[6], xy[7], 0, kH};
        PlainTriangle(want, kX1, kY1, kX2, kY2, c0, c1, c2, kW, kH);
        PlainTriangle(want, kX1, kY1, kX2, kY2, c0, c2, c3, kW, kH);
        // The quads reach from 5.25 pixels left of the edge to 6.25 right of it, so these twelve
        // columns hold each pixel centre they can cover. All 480 rows are checked, so drawing
        // above or below the area fails too.
        for (int py = 0; py < 480; ++py)
          for (int px = edge - 6; px < edge + 6; ++px) {
            std::uint32_t w = want[static_cast<size_t>(py) * 640 + px];
            std::uint32_t expected = w == 0xFFFFFFFFu ? 0u : Rgb(0, (w >> 8) + 1, (w & 0xFF) + 1);
            if (BackBufferPixel(px, py) != expected)
              FAIL() << "quad at " << x << " lean " << lean << " pixel " << px << "," << py
                     << ": " << BackBufferPixel(px, py) << " not " << expected;
          }
      }
}

TEST_F(GraphicsTest, DegenerateAndHugeQuadsAreHarmless) {
  int pic = QuarterPicture();
  EXPECT_EQ(DrawModiGraph(50, 50, 50, 50, 50, 50, 50, 50, pic, 0), 0);
  EXPECT_EQ(DrawModiGraph(10, 10, 90, 10, 90, 10, 10, 10, pic, 0), 0);  // zero height
  EXPECT_EQ(BackBufferPixel(50, 50), 0u);
  // The first two corners are 4,000,000,000 apart, more than a 32-bit int holds, so the width of
  // an edge cannot be taken in int. Such quads, and the NaN below, must still return 0.
  EXPECT_EQ(DrawModiGraph(-2000000000, -5, 2000000000, 0, 300, 2000000000, 0, 400, pic, 1), 0);
  EXPECT_EQ(DrawModiGraphF(NAN, 0, 1, 1, 2, 2, 3, 3, pic, 0), 0);
  // A triangle: the fourth corner repeats the third.
  ClsDrawScreen();
  // The second half of the quad has no area, leaving only the triangle above the diagonal. (30, 2)
  // lies in it and (2, 30) does not.
  DrawModiGraph(0, 0, 32, 0, 32, 32, 32, 32, pic, 0);
  EXPECT_NE(BackBufferPixel(30, 2), 0u);
  EXPECT_EQ(BackBufferPixel(2, 30), 0u);
}

TEST_F(GraphicsTest, BackBufferKeepsItsPixelsAcrossAFlip) {
  DrawBox(0, 0, 10, 10, GetColor(40, 0, 0), 1);
  ScreenFlip();
  EXPECT_EQ(BackBufferPixel(5, 5), Rgb(40, 0, 0));
  EXPECT_EQ(kit::test::PresentedPixel(5, 5), Rgb(40, 0, 0));
  // Translucent boxes darken the kept picture further on every pass.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
  // Red goes from 40 to 20 and is presented. The next box halves the kept 20 to 10 in the back
  // buffer, while the presented frame still shows 20.
  DrawBox(0, 0, 10, 10, GetColor(0, 0, 0), 1);
  ScreenFlip();
  DrawBox(0, 0, 10, 10, GetColor(0, 0, 0), 1);
  EXPECT_EQ(BackBufferPixel(5, 5), Rgb(10, 0, 0));
  EXPECT_EQ(kit::test::PresentedPixel(5, 5), Rgb(20, 0, 0));
}

TEST_F(GraphicsTest, DrawAreaClipsAndScreenChangeResetsIt) {
  SetDrawArea(10, 10, 20, 20);
  DrawBox(0, 0, 640, 480, GetColor(255, 255, 255), 1);
  EXPECT_EQ(BackBufferPixel(10, 10), Rgb(255, 255, 255));
  EXPECT_EQ(BackBufferPixel(19, 19), Rgb(255, 255, 255));
  EXPECT_EQ(BackBufferPixel(20, 20), 0u);
  EXPECT_EQ(BackBufferPixel(9, 15), 0u);
  // Choosing the screen that is already the target still resets the area, which is why (0, 0) can
  // be painted next.
  SetDrawScreen(DX_SCREEN_BACK);
  DrawBox(0, 0, 2, 2, GetColor(255, 255, 255), 1);
  EXPECT_EQ(BackBufferPixel(0, 0), Rgb(255, 255, 255));
}

TEST_F(GraphicsTest, ShapesCoverTheirPixels) {
  DrawBox(10, 10, 14, 13, GetColor(255, 0, 0), 0);  // outline
  EXPECT_EQ(BackBufferPixel(10, 10), Rgb(255, 0, 0));
  EXPECT_EQ(BackBufferPixel(13, 12), Rgb(255, 0, 0));
  EXPECT_EQ(BackBufferPixel(11, 11), 0u);
  EXPECT_EQ(BackBufferPixel(14, 13), 0u);
  DrawLine(0, 50, 10, 50, GetColor(0, 255, 0));  // end point left out
  EXPECT_EQ(BackBufferPixel(0, 50), Rgb(0, 255, 0));
  EXPECT_EQ(BackBufferPixel(9, 50), Rgb(0, 255, 0));
  EXPECT_EQ(BackBufferPixel(10, 50), 0u);
  // Radius 10 includes the pixel exactly 10 away. (108, 108) lies about 11.3 from the centre,
  // though inside the bounding square.
  DrawCircle(100, 100, 10, GetColor(0, 0, 255), 1);
  EXPECT_EQ(BackBufferPixel(100, 100), Rgb(0, 0, 255));
  EXPECT_EQ(BackBufferPixel(110, 100), Rgb(0, 0, 255));
  EXPECT_EQ(BackBufferPixel(108, 108), 0u);
  DrawTriangle(200, 200, 220, 200, 200, 220, GetColor(9, 9, 9), 1);
  EXPECT_EQ(BackBufferPixel(202, 202), Rgb(9, 9, 9));
  EXPECT_EQ(BackBufferPixel(218, 218), 0u);
}

TEST_F(GraphicsTest, RotaGraphTurnsAboutTheCentre) {
  int pic = QuarterPicture();
  // Twice 16 pixels about (320, 240) covers 304 to 335 across and 224 to 255 down.
  DrawRotaGraph(320, 240, 2.0, 0.0, pic, 0);  // 32 x 32 centred
  EXPECT_EQ(BackBufferPixel(305, 225), Rgb(255, 0, 0));
  EXPECT_EQ(BackBufferPixel(334, 254), Rgb(0, 0, 255));
  EXPECT_EQ(BackBufferPixel(303, 223), 0u);
  ClsDrawScreen();
  DrawRotaGraph(320, 240, 2.0, M_PI / 2, pic, 0);  // clockwise on screen
  // A quarter turn clockwise carries the red top-left to the top-right and the white bottom-left
  // to the top-left.
  EXPECT_EQ(BackBufferPixel(334, 225), Rgb(255, 0, 0));
  EXPECT_EQ(BackBufferPixel(305, 225), Rgb(255, 255, 255));
}

// Rectangles that are reversed, empty, reach outside or overflow when added.
struct BadRect {
  const char* what;
  int x1, y1, x2, y2;  // corners (x2, y2 exclusive)
};
// The largest int. Adding 1 to it, or taking the width from -kBig to kBig, does not fit 32 bits,
// so a bounds check done in plain int arithmetic could accept such a rectangle.
constexpr int kBig = 2147483647;
const BadRect kBadScreenRects[] = {
    {"reversed x", 20, 0, 10, 10},     {"reversed y", 0, 20, 10, 10},
    {"empty", 5, 5, 5, 10},            {"left of the screen", -1, 0, 8, 8},
    {"above the screen", 0, -1, 8, 8}, {"past the right edge", 633, 0, 641, 8},
    {"past the bottom", 0, 473, 8, 481}, {"wholly outside", 700, 500, 708, 508},
    {"wrapping width", -kBig, 0, kBig, 8},
};

TEST_F(GraphicsTest, ScreenCopyRefusesBadRectanglesAndKeepsThePicture) {
  DrawBox(0, 0, 640, 480, GetColor(1, 2, 3), 1);
  int copy = MakePicture(8, 8, [] { DrawBox(0, 0, 8, 8, GetColor(90, 90, 90), 1); });
  for (const BadRect& r : kBadScreenRects) {
    // A refused copy must not write a part of the picture first, so both far corners are checked
    // for the old grey.
    EXPECT_EQ(GetDrawScreenGraph(r.x1, r.y1, r.x2, r.y2, copy), -1) << r.what;
    EXPECT_EQ(kit::test::GraphPixel(copy, 0, 0), Rgb(90, 90, 90)) << r.what;
    EXPECT_EQ(kit::test::GraphPixel(copy, 7, 7), Rgb(90, 90, 90)) << r.what;
  }
  // Up to the edges is fine; a rectangle larger than the picture fills it from
  // its top-left part.
  DrawPixel(632, 472, GetColor(200, 0, 0));
  EXPECT_EQ(GetDrawScreenGraph(632, 472, 640, 480, copy), 0);
  EXPECT_EQ(kit::test::GraphPixel(copy, 0, 0), Rgb(200, 0, 0));
  EXPECT_EQ(kit::test::GraphPixel(copy, 7, 7), Rgb(1, 2, 3));
  EXPECT_EQ(GetDrawScreenGraph(0, 0, 640, 480, copy), 0);
  EXPECT_EQ(kit::test::GraphPixel(copy, 0, 0), Rgb(1, 2, 3));

  // Drawing into a screen, the limits are that screen's.
  int target = MakeScreen(16, 16);
  SetDrawScreen(target);
  DrawBox(0, 0, 16, 16, GetColor(7, 7, 7), 1);
  // An x2 of 17 would be well inside the back buffer; it is refused because the current target is
  // only 16 wide.
  EXPECT_EQ(GetDrawScreenGraph(8, 8, 17, 16, copy), -1);
  EXPECT_EQ(GetDrawScreenGraph(8, 8, 16, 16, copy), 0);
  EXPECT_EQ(kit::test::GraphPixel(copy, 7, 7), Rgb(7, 7, 7));
  SetDrawScreen(DX_SCREEN_BACK);
}

TEST_F(GraphicsTest, PictureRectanglesMustLieInsideThePicture) {
  int pic = QuarterPicture();  // 16 x 16
  const struct {
    const char* what;
    int x, y, w, h;
  } cases[] = {
      {"negative width", 8, 0, -4, 4}, {"negative height", 0, 8, 4, -4},
      {"empty", 0, 0, 0, 4},           {"left of the picture", -1, 0, 4, 4},
      {"above the picture", 0, -1, 4, 4}, {"past the right edge", 13, 0, 4, 4},
      {"past the bottom", 0, 13, 4, 4}, {"wrapping x", kBig, 0, 1, 1},
      {"wrapping width", 1, 1, kBig, 1},
  };
  for (const auto& c : cases) {
    // Cutting out and drawing a part must apply the same limits. For example, 13 + 4 = 17 passes
    // the 16-pixel edge by one.
    EXPECT_EQ(DerivationGraph(c.x, c.y, c.w, c.h, pic), -1) << c.what;
    EXPECT_EQ(DrawRectGraph(100, 100, c.x, c.y, c.w, c.h, pic, 0), -1) << c.what;
  }
  EXPECT_EQ(BackBufferPixel(100, 100), 0u);  // nothing drawn
  // The whole picture, and its last quarter, are fine.
  EXPECT_NE(DerivationGraph(0, 0, 16, 16, pic), -1);
  EXPECT_EQ(DrawRectGraph(100, 100, 8, 8, 8, 8, pic, 0), 0);
  EXPECT_EQ(BackBufferPixel(100, 100), Rgb(0, 0, 255));
}

TEST_F(GraphicsTest, DrawAreaRefusesAReversedRectangleAndClipsTheRest) {
  const unsigned white = GetColor(255, 255, 255);
  // Sets a known area first, so a refused call can be seen to leave it in force.
  SetDrawArea(10, 10, 20, 20);
  const BadRect reversed[] = {{"reversed x", 30, 0, 0, 30}, {"reversed y", 0, 30, 30, 0}};
  for (const BadRect& r : reversed)
    EXPECT_EQ(SetDrawArea(r.x1, r.y1, r.x2, r.y2), -1) << r.what;
  DrawBox(0, 0, 640, 480, white, 1);  // still clipped to the area before
  EXPECT_EQ(BackBufferPixel(10, 10), Rgb(255, 255, 255));
  EXPECT_EQ(BackBufferPixel(9, 9), 0u);
  EXPECT_EQ(BackBufferPixel(20, 20), 0u);

  // An area reaching past the screen is clipped to it; an empty one draws nothing.
  ClsDrawScreen();
  EXPECT_EQ(SetDrawArea(600, 440, 5000, 5000), 0);
  DrawBox(0, 0, 640, 480, white, 1);
  EXPECT_EQ(BackBufferPixel(639, 479), Rgb(255, 255, 255));
  EXPECT_EQ(BackBufferPixel(599, 479), 0u);
  ClsDrawScreen();
  // An area of zero width is accepted, unlike a reversed one, and then lets no pixel through.
  EXPECT_EQ(SetDrawArea(50, 50, 50, 60), 0);
  DrawBox(0, 0, 640, 480, white, 1);
  EXPECT_EQ(BackBufferPixel(50, 55), 0u);

  // A box takes its corners in either order.
  SetDrawArea(0, 0, 640, 480);
  // The smaller corner is inclusive and the larger exclusive after sorting, so 20 to 29 is filled.
  DrawBox(30, 30, 20, 20, white, 1);
  EXPECT_EQ(BackBufferPixel(20, 20), Rgb(255, 255, 255));
  EXPECT_EQ(BackBufferPixel(29, 29), Rgb(255, 255, 255));
  EXPECT_EQ(BackBufferPixel(30, 30), 0u);
}

TEST_F(GraphicsTest, ScreenCopiesAndLoadedPictures) {
  DrawBox(0, 0, 8, 8, GetColor(1, 2, 3), 1);
  int copy = MakeScreen(8, 8);
  EXPECT_EQ(GetDrawScreenGraph(0, 0, 8, 8, copy), 0);
  EXPECT_EQ(kit::test::GraphPixel(copy, 4, 4), Rgb(1, 2, 3));

  harness::TempGameDir dir(false);
  kit::detail::Image image(4, 2);
  // Each pixel's blue value names its place in the sheet, 0 to 140 in steps of 20, so a cell's
  // colour tells where it was cut from.
  for (int i = 0; i < 8; ++i) image.pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 20);
  ASSERT_TRUE(kit::detail::WritePng(dir.path() + "/Sheet.png", image));
  harness::ScopedCwd cwd(dir.path());
  int cells[5];
  // Asks for five cells from a grid two across and two down, each 2 x 1. The lower-case name must
  // find Sheet.png, so the lookup has to ignore case where the file system does not.
  ASSERT_EQ(LoadDivGraph("./sheet.png", 5, 2, 2, 2, 1, cells), 0);
  // Cells run left to right, then down.
  EXPECT_EQ(kit::test::GraphPixel(cells[0], 0, 0), 0u);
  EXPECT_EQ(kit::test::GraphPixel(cells[1], 0, 0), 40u);
  // Cell 2 starts the second row at sheet pixel 4, so its second pixel is number 5: 5 * 20 = 100.
  EXPECT_EQ(kit::test::GraphPixel(cells[2], 1, 0), 100u);
  EXPECT_EQ(kit::test::GraphPixel(cells[3], 0, 0), 120u);
  EXPECT_EQ(cells[4], -1);  // beyond the grid's rows
  // Cells whose place would wrap round are left out, not cut from elsewhere.
  ASSERT_EQ(LoadDivGraph("./sheet.png", 2, 2, 1, 1 << 30, 1, cells), 0);
  // Cell 1 would start at 1 << 30 and end at 1 << 31, past the int range. The call still returns
  // 0, and only the cells are marked -1.
  EXPECT_EQ(cells[0], -1);
  EXPECT_EQ(cells[1], -1);
  ASSERT_EQ(LoadDivGraph("./sheet.png", 3, 2, 2, 2, 1 << 30, cells), 0);
  EXPECT_EQ(cells[2], -1);
  EXPECT_EQ(LoadGraph("./missing.png"), -1);
}

}  // namespace
