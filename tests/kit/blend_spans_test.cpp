// Every blend mode, brightness and kind of transparency drawn over a field of
// varied pixels, against the per-pixel arithmetic written out plainly here:
// signed, truncating toward zero, one pixel at a time. The kit's span loops
// are free to compute it any way that gives the same pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/internal.h"
#include "tests/kit/kit_fixture.h"

namespace {

using kit::detail::BackBuffer;
using kit::detail::Graph;
using kit::detail::Graphs;
using kit::detail::Image;

// Not a multiple of eight: the wide path also blends a short tail.
constexpr int kSide = 43;

// A fixed pseudo-random sequence (xorshift), the same on every machine.
struct Noise {
  std::uint32_t s = 0x9E3779B9u;
  std::uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
};

int Mix(int d, int s, int a) { return d + (s - d) * a / 255; }

// What one pixel becomes; `pa` is the source's coverage (255 for opaque pictures).
std::uint32_t Expected(std::uint32_t dst, std::uint32_t src, int mode, int param, const int bright[3],
                       bool keyed, bool alpha) {
  if (keyed && (src & 0xFFFFFF) == 0) return dst & 0xFFFFFF;
  const int pa = alpha ? static_cast<int>(src >> 24) : 255;
  if (pa == 0) return dst & 0xFFFFFF;
  int s[3], d[3], o[3];
  for (int c = 0; c < 3; ++c) {
    s[c] = static_cast<int>((src >> (16 - 8 * c)) & 0xFF);
    d[c] = static_cast<int>((dst >> (16 - 8 * c)) & 0xFF);
    if (mode == DX_BLENDMODE_INVSRC) s[c] = 255 - s[c];
    s[c] = s[c] * bright[c] / 255;
  }
  const int a = param * pa / 255;
  for (int c = 0; c < 3; ++c) {
    switch (mode) {
      case DX_BLENDMODE_NOBLEND: o[c] = pa == 255 ? s[c] : Mix(d[c], s[c], pa); break;
      case DX_BLENDMODE_ALPHA:
      case DX_BLENDMODE_INVSRC: o[c] = Mix(d[c], s[c], a); break;
      case DX_BLENDMODE_ADD: o[c] = std::min(255, d[c] + s[c] * a / 255); break;
      case DX_BLENDMODE_SUB: o[c] = std::max(0, d[c] - s[c] * a / 255); break;
      case DX_BLENDMODE_MUL: o[c] = Mix(d[c], d[c] * s[c] / 255, pa); break;
      default: o[c] = Mix(d[c], d[c] * s[c] / 255, a); break;  // multiply weighted by alpha
    }
  }
  return static_cast<std::uint32_t>(o[0] << 16 | o[1] << 8 | o[2]);
}

// A picture of varied colours with some black, and on every third row a black
// stretch two eight-pixel steps long; with `alpha`, varied coverage including
// none and full.
int NoisePicture(Noise& noise, bool alpha) {
  Graph g;
  g.image = std::make_shared<Image>(kSide, kSide);
  g.image->has_alpha = alpha;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const std::uint32_t r = noise.Next();
      std::uint32_t a = alpha ? (r >> 24) : 255u;
      if (alpha && (r & 7) == 1) a = 0;
      if (alpha && (r & 7) == 2) a = 255;
      const bool black = (r & 15) == 0 || (y % 3 == 0 && x >= 8 && x < 24);
      g.image->Row(y)[x] = a << 24 | (black ? 0 : (r & 0xFFFFFF));
    }
  g.width = g.height = kSide;
  g.is_screen = false;
  return Graphs().Add(std::move(g));
}

// The same, as a picture of colour numbers (as loaded from an 8-bit file):
// 64 colours, one of them black, sampled through the palette.
int IndexedNoisePicture(Noise& noise) {
  const int id = NoisePicture(noise, false);
  Image& image = *Graphs().Get(id)->image;
  image.palette.assign(256, 0xFF000000u);
  for (int k = 1; k < 64; ++k) image.palette[k] = 0xFF000000u | (noise.Next() & 0xFFFFFF);
  image.indices.resize(image.pixels.size());
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    image.indices[i] = static_cast<std::uint8_t>(image.pixels[i] % 64);
    image.pixels[i] = image.palette[image.indices[i]];
  }
  image.palette_used = 64;
  return id;
}

void FillBackWithNoise(Noise& noise) {
  for (std::uint32_t& p : BackBuffer().pixels) p = 0xFF000000u | (noise.Next() & 0xFFFFFF);
}

using BlendSpansTest = HeadlessKit;

TEST_F(BlendSpansTest, EveryModeBrightnessAndTransparencyMatchesThePlainArithmetic) {
  Noise noise;
  const int plain = NoisePicture(noise, false), coverage = NoisePicture(noise, true);
  const int modes[] = {DX_BLENDMODE_NOBLEND, DX_BLENDMODE_ALPHA, DX_BLENDMODE_ADD, DX_BLENDMODE_SUB,
                       DX_BLENDMODE_MUL,     DX_BLENDMODE_INVSRC, DX_BLENDMODE_MULA};
  const int params[] = {0, 77, 255};
  const int brights[][3] = {{255, 255, 255}, {254, 254, 254}, {0, 255, 0}, {90, 180, 30}};
  struct Draw {
    const char* name;
    int picture;  // -1: a flat box
    int trans;
    int width = kSide;
  };
  const Draw draws[] = {{"box", -1, 0},
                        {"narrow box", -1, 0, 5},
                        {"plain", plain, 0},
                        {"plain keyed", plain, 1},
                        {"coverage", coverage, 0},
                        {"coverage keyed", coverage, 1}};
  const Image& back = BackBuffer();
  const std::uint32_t box_colour = 0xC86432u;
  // Both the wide path (where the processor has it) and the plain one.
  for (bool plain_spans : {false, true})
    for (int mode : modes)
      for (int param : params)
        for (const auto& bright : brights)
          for (const Draw& d : draws) {
            kit::test::UsePlainSpans(plain_spans);
            SCOPED_TRACE(std::string(plain_spans ? "plain " : "wide ") + d.name + " mode " +
                         std::to_string(mode) + " param " + std::to_string(param) + " bright " +
                         std::to_string(bright[0]) + "," + std::to_string(bright[1]) + "," +
                         std::to_string(bright[2]));
            SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
            SetDrawBright(255, 255, 255);
            FillBackWithNoise(noise);
            const Image before = back;
            SetDrawBlendMode(mode, param);
            SetDrawBright(bright[0], bright[1], bright[2]);
            // Offset by one so the run starts off the buffer's alignment.
            if (d.picture < 0) {
              DrawBox(1, 1, 1 + d.width, 1 + kSide, box_colour, 1);
            } else {
              DrawGraph(1, 1, d.picture, d.trans);
            }
            const Image* src = d.picture < 0 ? nullptr : Graphs().Get(d.picture)->image.get();
            const bool keyed = d.trans != 0, alpha = d.trans != 0 && src && src->has_alpha;
            int wrong = 0;
            for (int y = 0; y < kSide && wrong < 3; ++y)
              for (int x = 0; x < kSide && wrong < 3; ++x) {
                const std::uint32_t s = src ? src->Row(y)[x] : (0xFF000000u | box_colour);
                const std::uint32_t want =
                    x < d.width
                        ? Expected(before.Row(y + 1)[x + 1], s, mode, param, bright, keyed, alpha)
                        : before.Row(y + 1)[x + 1] & 0xFFFFFF;
                const std::uint32_t got = back.Row(y + 1)[x + 1] & 0xFFFFFF;
                if (got != want) {
                  ++wrong;
                  ADD_FAILURE() << "at " << x << "," << y << " src " << std::hex << s
                                << " dst " << before.Row(y + 1)[x + 1] << ": " << got
                                << " instead of " << want;
                }
              }
          }
  kit::test::UsePlainSpans(false);
}

TEST_F(BlendSpansTest, ShortPictureRunsOfEveryWidthMatchThePlainArithmetic) {
  // Runs of a few pixels (the small faces of models) end in a part of eight:
  // widths on both sides of eight, mirrored and not, from inside the
  // picture, in every mode, from colours and from colour numbers.
  Noise noise;
  const int plain = NoisePicture(noise, false), coverage = NoisePicture(noise, true);
  const int indexed = IndexedNoisePicture(noise);
  const int modes[] = {DX_BLENDMODE_NOBLEND, DX_BLENDMODE_ALPHA, DX_BLENDMODE_ADD, DX_BLENDMODE_SUB,
                       DX_BLENDMODE_MUL,     DX_BLENDMODE_INVSRC, DX_BLENDMODE_MULA};
  const int bright[3] = {90, 180, 30};
  constexpr int kSrcX = 5, kSrcY = 2, kRows = 3;
  const Image& back = BackBuffer();
  for (bool plain_spans : {false, true})
    for (int mode : modes)
      for (int picture : {plain, coverage, indexed})
        for (int trans : {0, 1})
          for (int turn : {0, 1})
            for (int width = 1; width <= 9; ++width) {
              kit::test::UsePlainSpans(plain_spans);
              SCOPED_TRACE(std::string(plain_spans ? "plain" : "wide") + " mode " +
                           std::to_string(mode) + " picture " + std::to_string(picture) +
                           " trans " + std::to_string(trans) + " turn " + std::to_string(turn) +
                           " width " + std::to_string(width));
              SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
              SetDrawBright(255, 255, 255);
              FillBackWithNoise(noise);
              const Image before = back;
              SetDrawBlendMode(mode, 77);
              SetDrawBright(bright[0], bright[1], bright[2]);
              ASSERT_EQ(DrawRectGraph(3, 4, kSrcX, kSrcY, width, kRows, picture, trans, turn), 0);
              const Image& src = *Graphs().Get(picture)->image;
              const bool alpha = trans != 0 && src.has_alpha;
              for (int y = 3; y < 5 + kRows; ++y)
                for (int x = 2; x < 4 + width; ++x) {
                  const bool inside = y >= 4 && y < 4 + kRows && x >= 3 && x < 3 + width;
                  const int sx = kSrcX + (turn ? width - 1 - (x - 3) : x - 3);
                  const std::uint32_t want =
                      inside ? Expected(before.Row(y)[x], src.Row(kSrcY + y - 4)[sx], mode, 77,
                                        bright, trans != 0, alpha)
                             : before.Row(y)[x] & 0xFFFFFF;
                  ASSERT_EQ(back.Row(y)[x] & 0xFFFFFF, want) << "at " << x << "," << y;
                }
            }
  kit::test::UsePlainSpans(false);
}

TEST_F(BlendSpansTest, LongFlatRunsBlendEveryPixelInEveryMode) {
  // Flat runs are blended a piece at a time: rows longer than a piece, and
  // not a multiple of it or of eight, must come out whole.
  Noise noise;
  const int modes[] = {DX_BLENDMODE_ALPHA, DX_BLENDMODE_ADD, DX_BLENDMODE_SUB, DX_BLENDMODE_MUL,
                       DX_BLENDMODE_INVSRC, DX_BLENDMODE_MULA};
  const int bright[3] = {254, 254, 254};
  const std::uint32_t colour = 0x5A9C21u;
  const Image& back = BackBuffer();
  for (bool plain_spans : {false, true})
    for (int mode : modes)
      for (int width : {63, 64, 65, 203, 640}) {
        kit::test::UsePlainSpans(plain_spans);
        SCOPED_TRACE(std::string(plain_spans ? "plain" : "wide") + " mode " +
                     std::to_string(mode) + " width " + std::to_string(width));
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        SetDrawBright(255, 255, 255);
        FillBackWithNoise(noise);
        const Image before = back;
        SetDrawBlendMode(mode, 141);
        SetDrawBright(bright[0], bright[1], bright[2]);
        DrawBox(640 - width, 3, 640, 5, colour, 1);
        int wrong = 0;
        for (int y = 2; y < 6 && wrong < 3; ++y)
          for (int x = 0; x < 640 && wrong < 3; ++x) {
            const bool inside = y >= 3 && y < 5 && x >= 640 - width;
            const std::uint32_t want =
                inside ? Expected(before.Row(y)[x], 0xFF000000u | colour, mode, 141, bright,
                                  false, false)
                       : before.Row(y)[x] & 0xFFFFFF;
            if ((back.Row(y)[x] & 0xFFFFFF) != want) {
              ++wrong;
              ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex
                            << (back.Row(y)[x] & 0xFFFFFF) << " instead of " << want;
            }
          }
      }
  kit::test::UsePlainSpans(false);
}

TEST_F(BlendSpansTest, UnblendedFacesFromColourNumbersMatchThePlainPath) {
  // A picture drawn unblended, keyed or not, takes its lit colours once
  // enough draws in a row came at one brightness (a palette's from the
  // second, a full-colour picture's texels from the sixteenth), and its
  // faces' runs are drawn as their rows are walked: faces large and tiny,
  // some reaching off the screen, against the same faces drawn the plain way.
  Noise noise;
  const int indexed = IndexedNoisePicture(noise), full_colour = NoisePicture(noise, false);
  const int brights[][3] = {{254, 254, 254}, {90, 180, 30}};
  const Image& back = BackBuffer();
  for (int picture : {indexed, full_colour})
  for (int trans : {0, 1})
    for (const auto& bright : brights)
      for (int q = 0; q < 24; ++q) {
        SCOPED_TRACE(testing::Message() << "picture " << picture << " trans " << trans
                                        << " bright " << bright[0] << " face " << q);
        const float size = q % 3 == 0 ? 6.0f : 300.0f;
        const float cx = static_cast<float>(noise.Next() % 720) - 40.0f;
        const float cy = static_cast<float>(noise.Next() % 560) - 40.0f;
        float xy[8];
        for (int k = 0; k < 8; k += 2) {
          xy[k] = cx + (static_cast<float>(noise.Next() % 1000) / 1000.0f - 0.5f) * size;
          xy[k + 1] = cy + (static_cast<float>(noise.Next() % 1000) / 1000.0f - 0.5f) * size;
        }
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        SetDrawBright(255, 255, 255);
        FillBackWithNoise(noise);
        const Image before = back;
        std::vector<std::uint32_t> drawn[2];
        for (bool plain_spans : {false, true}) {
          kit::test::UsePlainSpans(plain_spans);
          BackBuffer() = before;
          SetDrawBright(bright[0], bright[1], bright[2]);
          ASSERT_EQ(DrawModiGraphF(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7],
                                   picture, trans),
                    0);
          SetDrawBright(255, 255, 255);
          drawn[plain_spans] = back.pixels;
        }
        ASSERT_TRUE(drawn[0] == drawn[1]);
      }
  kit::test::UsePlainSpans(false);
}

TEST_F(BlendSpansTest, APictureDrawnIntoIsDrawnAsItIsNow) {
  // A drawing target's texels change between its draws: however often it is
  // drawn unblended at one brightness, each draw shows what it holds then.
  const int screen = MakeScreen(16, 16, 0);
  ASSERT_NE(screen, -1);
  for (const std::uint32_t colour : {0x30C060u, 0xA02050u}) {
    SetDrawBright(255, 255, 255);
    SetDrawScreen(screen);
    DrawBox(0, 0, 16, 16, colour, 1);
    SetDrawScreen(DX_SCREEN_BACK);
    SetDrawBright(200, 200, 200);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(DrawModiGraph(0, 0, 16, 0, 16, 16, 0, 16, screen, 0), 0);
    const std::uint32_t lit = (((colour >> 16) & 0xFF) * 200 / 255) << 16 |
                              (((colour >> 8) & 0xFF) * 200 / 255) << 8 | (colour & 0xFF) * 200 / 255;
    EXPECT_EQ(BackBuffer().Row(8)[8] & 0xFFFFFF, lit);
  }
  SetDrawBright(255, 255, 255);
}

}  // namespace
