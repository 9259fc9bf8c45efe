// Picture decoding and PNG writing, against pictures built here byte by byte
// or with libpng / libjpeg directly.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "kit/internal.h"

namespace {

using kit::detail::DecodeImageFile;
using kit::detail::DecodeImageMemory;
using kit::detail::Image;
using Bytes = std::vector<std::uint8_t>;

// GoogleTest builds the test's name from this, so each case name must be unique in its suite and
// use only letters, digits and underscores.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

// Failure messages name the case instead of dumping its bytes.
template <typename Case>
  requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// For an empty vector, data() may be null, so the decoder has to cope with a null pointer and a
// size of 0.
std::optional<Image> Decode(const Bytes& bytes) { return DecodeImageMemory(bytes.data(), bytes.size()); }

// A colour that differs in every channel from pixel to pixel.
std::uint32_t Pattern(int x, int y) {
  // Channels wrap at 256, so red repeats after 32 columns; the pictures compared through this stay
  // smaller. Pattern(2, 1) has r = 90, g = 70, b = 17, giving 0xFF5A4611.
  std::uint32_t r = (x * 40 + 10) & 0xFF, g = (y * 50 + 20) & 0xFF, b = (x * y * 7 + 3) & 0xFF;
  return 0xFF000000u | r << 16 | g << 8 | b;
}

// ---- BMP, written byte by byte ----------------------------------------------

constexpr std::uint32_t kPalette[16] = {
    0xFF102030, 0xFFF0E0D0, 0xFF00FF00, 0xFFFF0000, 0xFF0000FF, 0xFF808080, 0xFF123456, 0xFFABCDEF,
    0xFF000000, 0xFFFFFFFF, 0xFF7F3F1F, 0xFF1F3F7F, 0xFF3F7F1F, 0xFFC0FFEE, 0xFFBADA55, 0xFF0BADF0};

// An 8-bit picture also gets only 16 colours, so its file carries a palette shorter than the 256
// entries its depth allows.
int PaletteSize(int bits) { return bits >= 4 ? 16 : 1 << bits; }
// Each row starts three colours further on than the row above, so flipped rows show up as wrong
// colours.
int PaletteIndex(int x, int y, int bits) { return (x + 3 * y) % PaletteSize(bits); }

// Decides the fourth byte of a 32-bit pixel: kNone leaves it 0xFF, kZeroByte clears it and kReal
// varies it. Other depths store no such byte.
enum class BmpAlpha { kNone, kZeroByte, kReal };

// What a BMP written by MakeBmp holds at (x, y), as the decoder should return it.
std::uint32_t BmpExpected(int x, int y, int bits, BmpAlpha alpha) {
  if (bits <= 8) return kPalette[PaletteIndex(x, y, bits)];
  std::uint32_t p = Pattern(x, y);
  // Alpha runs from 0 at (0, 0) to 220 at (3, 2) in the 4 x 3 case. For kZeroByte the value stays
  // opaque, since alpha that is zero throughout has to be read as no alpha.
  if (alpha == BmpAlpha::kReal) p = (p & 0xFFFFFF) | static_cast<std::uint32_t>((x * 60 + y * 20) & 0xFF) << 24;
  return p;
}

// BMP numbers are little-endian, so the low byte goes first.
void Put16(Bytes& b, int v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Takes 64 bits so sizes do not overflow on the way in. A negative value comes out in two's
// complement: -3 becomes FD FF FF FF, as a top-down height needs.
void Put32(Bytes& b, std::int64_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Bytes MakeBmp(int width, int height, int bits, bool top_down = false, BmpAlpha alpha = BmpAlpha::kNone) {
  int palette = bits <= 8 ? PaletteSize(bits) : 0;
  // Rows are padded to whole groups of four bytes. Three 24-bit pixels are 72 bits, so (72 + 31) /
  // 32 = 3 groups or 12 bytes, of which 9 are used.
  int row_bytes = ((width * bits + 31) / 32) * 4;
  // Pixels start after the 14-byte file header, the 40-byte info header and four bytes per palette
  // entry. A test that cuts the file short counts from the same sizes.
  int offset = 14 + 40 + palette * 4;
  Bytes b = {'B', 'M'};
  Put32(b, offset + static_cast<std::int64_t>(row_bytes) * height);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, width);
  // A negative height tells the reader that the first stored row is the top one. The row order in
  // the loop below must agree with it.
  Put32(b, top_down ? -height : height);
  Put16(b, 1);
  Put16(b, bits);
  Put32(b, 0);  // BI_RGB
  Put32(b, 0);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, palette);
  Put32(b, 0);
  for (int i = 0; i < palette; ++i) {
    std::uint32_t c = kPalette[i];
    // Palette entries are stored blue, green, red and an unused zero, which is the 0xAARRGGBB
    // value from its low byte up.
    b.insert(b.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                       static_cast<std::uint8_t>(c >> 16), 0});
  }
  for (int row = 0; row < height; ++row) {
    int y = top_down ? row : height - 1 - row;
    Bytes line(row_bytes, 0);
    for (int x = 0; x < width; ++x) {
      if (bits <= 8) {
        int bit = x * bits;  // leftmost pixel in the high bits
        // At 4 bits, pixel 0 shifts by 4 into the high half and pixel 1 by 0 into the low half. At
        // 1 bit, pixel 2 shifts by 5. OR-ing works because the line starts out zeroed.
        line[bit / 8] |= static_cast<std::uint8_t>(PaletteIndex(x, y, bits) << (8 - bits - bit % 8));
      } else {
        std::uint32_t c = BmpExpected(x, y, bits, alpha);
        int bpp = bits / 8;
        // Writing from the low byte up gives blue, green, red and, at 32 bits, alpha.
        for (int i = 0; i < bpp; ++i) line[x * bpp + i] = static_cast<std::uint8_t>(c >> (8 * i));
        if (bits == 32 && alpha == BmpAlpha::kZeroByte) line[x * 4 + 3] = 0;
      }
    }
    b.insert(b.end(), line.begin(), line.end());
  }
  return b;
}

struct BmpCase {
  const char* name;
  int bits, width, height;
  bool top_down;
  BmpAlpha alpha;
  bool expect_alpha;
};

class BmpDecode : public testing::TestWithParam<BmpCase> {};

// The pixel count must be exactly width times height, so no row padding may leak into the image.
// The whole value is compared, so a pixel with alpha 0 must keep its colour here.
TEST_P(BmpDecode, GivesSizeAndEveryPixel) {
  const BmpCase& c = GetParam();
  auto image = Decode(MakeBmp(c.width, c.height, c.bits, c.top_down, c.alpha));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, c.width);
  ASSERT_EQ(image->height, c.height);
  ASSERT_EQ(image->pixels.size(), static_cast<size_t>(c.width) * c.height);
  EXPECT_EQ(image->has_alpha, c.expect_alpha);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      ASSERT_EQ(image->Row(y)[x], BmpExpected(x, y, c.bits, c.alpha)) << "at " << x << "," << y;
}

TEST(ImageCodec, PalettePicturesKeepTheirColourNumbers) {
  // Each number names its texel's colour, large picture or small; a picture
  // of full colour keeps none.
  for (int bits : {8, 4, 24}) {
    for (int side : {512, 5}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, side " << side);
      auto image = Decode(MakeBmp(side, side, bits));
      ASSERT_TRUE(image);
      if (bits > 8) {
        EXPECT_TRUE(image->indices.empty());
        continue;
      }
      ASSERT_EQ(image->indices.size(), image->pixels.size());
      // The table has 256 entries even though the file stores just 16, so any 8-bit number can
      // index it without a check.
      ASSERT_EQ(image->palette.size(), 256u);
      int highest = 0;
      for (size_t i = 0; i < image->pixels.size(); ++i) {
        ASSERT_EQ(image->palette[image->indices[i]], image->pixels[i]) << i;
        highest = std::max(highest, int{image->indices[i]});
      }
      // One past the highest number that occurs in the picture. Both sides reach 15, the small one
      // at (3, 4) with 3 + 3 * 4, so 16 is expected.
      EXPECT_EQ(image->palette_used, highest + 1);
    }
  }
}

// Odd widths make every row need padding.
INSTANTIATE_TEST_SUITE_P(
    ImageCodec, BmpDecode,
    testing::Values(BmpCase{"Rgb24", 24, 3, 4, false, BmpAlpha::kNone, false},
                    BmpCase{"Rgb24TopDown", 24, 5, 3, true, BmpAlpha::kNone, false},
                    BmpCase{"Palette8", 8, 5, 3, false, BmpAlpha::kNone, false},
                    BmpCase{"Palette4", 4, 7, 3, false, BmpAlpha::kNone, false},
                    BmpCase{"Palette1", 1, 11, 2, false, BmpAlpha::kNone, false},
                    // The fourth byte of a plain 32-bit BMP is often just zero.
                    BmpCase{"Rgb32ZeroAlphaByte", 32, 3, 3, false, BmpAlpha::kZeroByte, false},
                    BmpCase{"Rgb32WithAlpha", 32, 4, 3, false, BmpAlpha::kReal, true}),
    CaseName<BmpCase>);

// ---- PNG, written with libpng ------------------------------------------------

bool IsGray(png_uint_32 format) { return (format & PNG_FORMAT_FLAG_COLOR) == 0; }
bool HasAlpha(png_uint_32 format) { return (format & PNG_FORMAT_FLAG_ALPHA) != 0; }

// Gray formats take the green byte of the pattern for all three channels, matching what MakePng
// writes as the gray sample. Alpha cycles through opaque, two partial values and fully transparent
// along x + y.
std::uint32_t PngExpected(int x, int y, png_uint_32 format) {
  std::uint32_t p = Pattern(x, y);
  if (IsGray(format)) {
    std::uint32_t v = (p >> 8) & 0xFF;
    p = 0xFF000000u | v << 16 | v << 8 | v;
  }
  if (HasAlpha(format)) {
    static constexpr std::uint32_t kAlphas[4] = {0xFF, 0xC8, 0x64, 0x00};
    p = (p & 0xFFFFFF) | kAlphas[(x + y) % 4] << 24;
  }
  return p;
}

// Writes a PNG of the given simplified-API format (colour-mapped ones give a
// palette, with tRNS when the format has alpha).
Bytes MakePng(int width, int height, png_uint_32 format) {
  png_image png;
  // libpng's simplified API needs the structure cleared, with only the version and the picture's
  // description filled in before a write.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = width;
  png.height = height;
  png.format = format;
  bool mapped = (format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  // The colour-map flag is removed so this counts the channels of a palette entry, not the single
  // index byte stored per pixel.
  int channels = PNG_IMAGE_PIXEL_CHANNELS(format & ~PNG_FORMAT_FLAG_COLORMAP);
  auto components = [&](std::uint32_t p, std::uint8_t* out) {
    std::uint8_t r = p >> 16, g = p >> 8, b = p, a = p >> 24;
    if (IsGray(format)) {
      out[0] = g;
      if (channels == 2) out[1] = a;
    } else {
      out[0] = r, out[1] = g, out[2] = b;
      if (channels == 4) out[3] = a;
    }
  };
  Bytes pixels, colormap;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t c[4];
      components(PngExpected(x, y, format), c);
      if (mapped) {
        // Each pixel gets a palette entry of its own, with its position as the index. Mapped
        // pictures are therefore limited to 256 pixels; the 5 x 4 ones here use 20.
        pixels.push_back(static_cast<std::uint8_t>(y * width + x));
        colormap.insert(colormap.end(), c, c + channels);
      } else {
        pixels.insert(pixels.end(), c, c + channels);
      }
    }
  if (mapped) png.colormap_entries = width * height;
  const void* map = mapped ? colormap.data() : nullptr;
  png_alloc_size_t size = 0;
  // The first call has no buffer and only asks for the size; the second writes, and the vector is
  // then cut to the bytes really used. EXPECT is used because ASSERT cannot return from a function
  // that yields a value.
  EXPECT_TRUE(png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, map));
  Bytes out(size);
  EXPECT_TRUE(png_image_write_to_memory(&png, out.data(), &size, 0, pixels.data(), 0, map));
  out.resize(size);
  return out;
}

struct PngCase {
  const char* name;
  png_uint_32 format;
};

class PngDecode : public testing::TestWithParam<PngCase> {};

TEST_P(PngDecode, GivesSizeAlphaAndEveryPixel) {
  const PngCase& c = GetParam();
  const int width = 5, height = 4;
  auto image = Decode(MakePng(width, height, c.format));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, width);
  ASSERT_EQ(image->height, height);
  EXPECT_EQ(image->has_alpha, HasAlpha(c.format));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t want = PngExpected(x, y, c.format), got = image->Row(y)[x];
      // Alpha is compared by itself first, since the colour check is left out for pixels whose
      // expected alpha is 0.
      ASSERT_EQ(got >> 24, want >> 24) << "alpha at " << x << "," << y;
      // Fully transparent pixels have no colour worth keeping.
      if (want >> 24) {
        ASSERT_EQ(got, want) << "at " << x << "," << y;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(ImageCodec, PngDecode,
                         testing::Values(PngCase{"Rgb", PNG_FORMAT_RGB}, PngCase{"Rgba", PNG_FORMAT_RGBA},
                                         PngCase{"Gray", PNG_FORMAT_GRAY},
                                         PngCase{"GrayAlpha", PNG_FORMAT_GA},
                                         PngCase{"Palette", PNG_FORMAT_RGB_COLORMAP},
                                         PngCase{"PaletteWithTrns", PNG_FORMAT_RGBA_COLORMAP}),
                         CaseName<PngCase>);

// ---- JPEG, written with libjpeg ------------------------------------------------

// Four flat quadrants, so a lossy round trip keeps each centre close.
constexpr std::uint32_t kQuadrants[4] = {0xFFE02010, 0xFF20C040, 0xFF3040D0, 0xFFF0F0A0};
// The right half adds 1 and the lower half adds 2, so index 3 is the bottom-right. The size serves
// both axes, so the picture is meant to be square.
std::uint32_t Quadrant(int x, int y, int size) { return kQuadrants[(x >= size / 2) + 2 * (y >= size / 2)]; }

Bytes MakeJpeg(int width, int height, bool gray) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // The standard error handler ends the process on an encoding error, so the calls below need no
  // checks.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = gray ? 1 : 3;
  cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // High quality keeps the loss small enough for the narrow tolerance used when the picture is
  // read back.
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // Sized for three bytes per pixel; gray uses only the first third.
  std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = Quadrant(x, y, width);
      if (gray) {
        row[x] = static_cast<JSAMPLE>(c >> 8);
      } else {
        row[x * 3] = static_cast<JSAMPLE>(c >> 16);
        row[x * 3 + 1] = static_cast<JSAMPLE>(c >> 8);
        row[x * 3 + 2] = static_cast<JSAMPLE>(c);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // libjpeg allocates the buffer and may replace it while it grows, so pointer and size are only
  // final after jpeg_finish_compress. The bytes are copied before the buffer is released, which is
  // left to the caller.
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

TEST(ImageCodec, JpegColourAndGrayDecodeCloseToTheSource) {
  const int size = 32;
  for (bool gray : {false, true}) {
    SCOPED_TRACE(gray ? "gray" : "colour");
    auto image = Decode(MakeJpeg(size, size, gray));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, size);
    EXPECT_EQ(image->height, size);
    EXPECT_FALSE(image->has_alpha);
    for (int q = 0; q < 4; ++q) {
      // Samples the middle of each 16 x 16 quadrant, far from the colour edges where compression
      // blurs. For q = 3 that is (24, 24).
      int x = (q % 2) * size / 2 + size / 4, y = (q / 2) * size / 2 + size / 4;
      std::uint32_t want = kQuadrants[q], got = image->Row(y)[x];
      EXPECT_EQ(got >> 24, 0xFFu);
      for (int shift : {16, 8, 0}) {
        // The gray picture was written from the green byte, so each decoded channel is held
        // against green.
        int w = gray ? (want >> 8) & 0xFF : (want >> shift) & 0xFF;
        int g = (got >> shift) & 0xFF;
        EXPECT_NEAR(g, w, 10) << "quadrant " << q << " shift " << shift;
      }
    }
  }
}

// ---- inputs that must be refused ---------------------------------------------

Bytes Prefix(Bytes b, size_t n) {
  // Taking the smaller length keeps a cut beyond the end from padding the data with zeros.
  b.resize(std::min(n, b.size()));
  return b;
}
// Extends the head to n bytes in total, not by n. The fixed seed gives the same noise on each run.
Bytes Noise(Bytes head, size_t n) {
  std::uint32_t s = 12345;
  while (head.size() < n) {
    s = s * 1103515245u + 12345u;
    head.push_back(static_cast<std::uint8_t>(s >> 16));
  }
  return head;
}

// Holds a function rather than bytes, so each input is built inside its own test. MakePng has
// checks of its own, and those should report within a running test, not while the suites are being
// registered.
struct BadCase {
  const char* name;
  std::function<Bytes()> make;
};

class RefusedInput : public testing::TestWithParam<BadCase> {};

TEST_P(RefusedInput, GivesNothing) {
  Bytes bytes = GetParam().make();
  EXPECT_FALSE(Decode(bytes));
}

// The cuts land in chosen places: BmpPaletteCut leaves 20 bytes, or five of the 16 palette
// entries, and BmpPixelsCut leaves 100 of the 192 pixel bytes. The sizes of 16385 are one beyond
// the largest side allowed, on either axis and in each format.
INSTANTIATE_TEST_SUITE_P(
    ImageCodec, RefusedInput,
    testing::Values(
        BadCase{"Empty", [] { return Bytes{}; }},
        BadCase{"OneByte", [] { return Bytes{'B'}; }},
        BadCase{"UnknownFormat", [] { return Noise({'G', 'I', 'F', '8', '9', 'a'}, 200); }},
        BadCase{"Garbage", [] { return Noise({0x00}, 300); }},
        BadCase{"BmpMagicOnly", [] { return Bytes{'B', 'M', 0, 0}; }},
        BadCase{"BmpMagicThenNoise", [] { return Noise({'B', 'M'}, 300); }},
        BadCase{"BmpHeaderCut", [] { return Prefix(MakeBmp(8, 8, 24), 30); }},
        BadCase{"BmpPaletteCut", [] { return Prefix(MakeBmp(8, 8, 8), 14 + 40 + 20); }},
        BadCase{"BmpPixelsCut", [] { return Prefix(MakeBmp(8, 8, 24), 14 + 40 + 100); }},
        BadCase{"BmpZeroWidth", [] { return MakeBmp(0, 4, 24); }},
        BadCase{"BmpTooWide", [] { return MakeBmp(16385, 1, 24); }},
        BadCase{"BmpTooTallTopDown", [] { return MakeBmp(1, 16385, 24, true); }},
        BadCase{"PngSignatureOnly", [] { return Prefix(MakePng(4, 4, PNG_FORMAT_RGB), 8); }},
        BadCase{"PngCut", [] {
                  Bytes b = MakePng(16, 16, PNG_FORMAT_RGBA);
                  return Prefix(b, b.size() / 2);
                }},
        BadCase{"PngBadCrc", [] {
                  Bytes b = MakePng(4, 4, PNG_FORMAT_RGB);
                  // The closing IEND chunk takes the last 12 bytes: length, type and CRC. The byte
                  // before it therefore ends the CRC of the chunk ahead. Flipping all its bits
                  // guarantees a mismatch while the pixel data stays whole.
                  b[b.size() - 13] ^= 0xFF;  // the last byte of IDAT's CRC
                  return b;
                }},
        BadCase{"PngTooWide", [] { return MakePng(16385, 1, PNG_FORMAT_GRAY); }},
        BadCase{"JpegMarkerOnly", [] { return Bytes{0xFF, 0xD8, 0xFF, 0xE0}; }},
        BadCase{"JpegHeaderOnly", [] { return Prefix(MakeJpeg(16, 16, false), 200); }},
        BadCase{"JpegCut", [] {
                  // Drops the two-byte end marker and 18 bytes before it. libjpeg by itself only
                  // warns about a short stream and fills in the rest, so refusing this input means
                  // treating that warning as a failure.
                  Bytes b = MakeJpeg(64, 64, false);
                  return Prefix(b, b.size() - 20);  // into the scan data
                }},
        BadCase{"JpegMagicThenNoise", [] { return Noise({0xFF, 0xD8, 0xFF}, 400); }},
        BadCase{"JpegTooWide", [] { return MakeJpeg(16385, 1, true); }}),
    CaseName<BadCase>);

TEST(ImageCodec, NullDataIsRefused) { EXPECT_FALSE(DecodeImageMemory(nullptr, 0)); }

// The accepting side of the limit that the cases one pixel wider test from the other side.
TEST(ImageCodec, LargestAllowedSideDecodes) {
  auto image = Decode(MakePng(16384, 1, PNG_FORMAT_GRAY));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 16384);
}

// ---- files -----------------------------------------------------------------------

class ImageFiles : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    // Tests within one process reuse the name, and TearDown empties it between them.
    dir_ = std::filesystem::path(testing::TempDir()) /
           ("image_codec_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The stream is a temporary, so the file is flushed and closed before its path is returned and
  // can be read straight away.
  std::string Write(const std::string& name, const Bytes& bytes) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }
  // Only builds the name and creates nothing, so it also serves for files that must be absent.
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(ImageFiles, FormatComesFromTheContentNotTheName) {
  auto bmp = DecodeImageFile(Write("really_a_bmp.png", MakeBmp(3, 2, 24)));
  ASSERT_TRUE(bmp);
  // The last pixel of the second row shows that the content was decoded as a BMP, not just
  // recognised.
  EXPECT_EQ(bmp->Row(1)[2], BmpExpected(2, 1, 24, BmpAlpha::kNone));
  auto jpeg = DecodeImageFile(Write("really_a_jpeg.bmp", MakeJpeg(16, 16, false)));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->width, 16);
}

TEST_F(ImageFiles, MissingFileOrFolderGivesNothing) {
  EXPECT_FALSE(DecodeImageFile(Path("absent.png")));
  // Opening a folder for reading can succeed on Linux and fail only at the first read, so it is a
  // different path from a missing file.
  EXPECT_FALSE(DecodeImageFile(dir_.string()));
}

TEST_F(ImageFiles, WritePngRoundTripsAsOpaqueRgb) {
  Image image(7, 5);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.Row(y)[x] = (Pattern(x, y) & 0xFFFFFF) | static_cast<std::uint32_t>((x * 37) & 0xFF) << 24;
  image.has_alpha = true;
  std::string path = Path("round_trip.png");
  ASSERT_TRUE(kit::detail::WritePng(path, image));
  auto back = DecodeImageFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, image.width);
  EXPECT_EQ(back->height, image.height);
  EXPECT_FALSE(back->has_alpha);
  for (size_t i = 0; i < image.pixels.size(); ++i)
    ASSERT_EQ(back->pixels[i], image.pixels[i] | 0xFF000000u) << "pixel " << i;
}

TEST_F(ImageFiles, WritePngRefusesBadImagesAndPaths) {
  Image good(2, 2);
  // The writer does not create missing folders.
  EXPECT_FALSE(kit::detail::WritePng(Path("no_such_folder/x.png"), good));
  EXPECT_FALSE(kit::detail::WritePng(Path("empty.png"), Image()));
  // The image claims 4 x 4 but holds three pixels, so writing its rows would read past the buffer.
  // It has to be refused before the file is opened, as no file may be left behind.
  Image short_pixels(4, 4);
  short_pixels.pixels.resize(3);
  EXPECT_FALSE(kit::detail::WritePng(Path("short.png"), short_pixels));
  EXPECT_FALSE(std::filesystem::exists(Path("short.png")));
}

}  // namespace
