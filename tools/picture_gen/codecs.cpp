/*
 * Turns a Canvas into a BMP, PNG or JPEG file, with WritePicture choosing the writer from the
 * extension. For BMP, WriteBmp counts the distinct colours and then either hands over to Write24
 * or builds a palette and one index per pixel for WriteIndexed, calling MedianCut when there are
 * over 256 colours. Both BMP routes build their bytes in memory, head and body, and end in Save.
 * Pixels are read as red in bits 16-23, green in 8-15 and blue in 0-7.
 */
#include "tools/picture_gen/codecs.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

// libjpeg's header needs FILE and size_t first.
#include <jpeglib.h>

#include "kit/internal.h"

namespace pg {
namespace {

// Above this many pixels a picture of many colours is stored with a reduced
// palette rather than as 24-bit.
constexpr size_t kLargePicture = 65536;

// Low byte first whatever the machine's byte order, as BMP requires; bits above 16 are dropped.
// 0x1234 goes out as 34 12.
void Le16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Le32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Le16(out, v & 0xFFFF);
  Le16(out, v >> 16);
}

// Returns the two fixed headers, 14 and 40 bytes, without the palette. The offset already counts
// four bytes per colour, so the caller must append exactly that many: 256 colours give 14 + 40 +
// 1024 = 1078.
std::vector<std::uint8_t> BmpHeader(int w, int h, int bits, std::uint32_t compression,
                                    std::uint32_t image_size, std::uint32_t colours) {
  std::vector<std::uint8_t> out;
  const std::uint32_t offset = 14 + 40 + colours * 4;
  out.push_back('B');
  out.push_back('M');
  Le32(out, offset + image_size);
  Le32(out, 0);
  Le32(out, offset);
  Le32(out, 40);
  Le32(out, static_cast<std::uint32_t>(w));
  // A positive height means the rows are stored bottom first, which is why both BMP writers flip
  // y.
  Le32(out, static_cast<std::uint32_t>(h));
  Le16(out, 1);
  Le16(out, static_cast<std::uint32_t>(bits));
  Le32(out, compression);
  Le32(out, image_size);
  Le32(out, 2835);
  Le32(out, 2835);
  Le32(out, colours);
  Le32(out, 0);
  return out;
}

bool Save(const std::string& path, const std::vector<std::uint8_t>& head,
          const std::vector<std::uint8_t>& body) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size() &&
            std::fwrite(body.data(), 1, body.size(), f) == body.size();
  // fclose stands first so that the file is closed even after a failed write. Its result counts
  // too, because buffered bytes may reach the disk only then.
  return std::fclose(f) == 0 && ok;
}

bool Write24(const std::string& path, const Canvas& c) {
  // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3
  // gives 16. The padding stays zero from the vector's fill.
  const int stride = (c.W() * 3 + 3) & ~3;
  std::vector<std::uint8_t> body(static_cast<size_t>(stride) * c.H(), 0);
  for (int y = 0; y < c.H(); ++y) {
    std::uint8_t* row = body.data() + static_cast<size_t>(c.H() - 1 - y) * stride;
    for (int x = 0; x < c.W(); ++x) {
      const std::uint32_t p = c.At(x, y);
      row[3 * x] = static_cast<std::uint8_t>(p);
      row[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(p >> 16);
    }
  }
  return Save(path, BmpHeader(c.W(), c.H(), 24, 0, static_cast<std::uint32_t>(body.size()), 0), body);
}

// ---- palette reduction: median cut over the colour histogram ----

struct Entry {
  std::uint32_t colour;
  std::uint32_t count;
};

// A half-open slice of the entry list. The boxes together cover the list without overlap, so
// reordering one slice leaves the others valid.
struct Box {
  size_t begin, end;  // into the entry list
  int axis = 0;
  int range = 0;
};

// Axis 0 is red, 1 green, 2 blue: for 0x112233, axis 1 shifts by 8 and yields 0x22.
int Channel(std::uint32_t p, int axis) { return static_cast<int>(p >> (16 - 8 * axis) & 255); }

void Measure(Box& b, const std::vector<Entry>& e) {
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  for (size_t i = b.begin; i < b.end; ++i)
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], Channel(e[i].colour, a));
      hi[a] = std::max(hi[a], Channel(e[i].colour, a));
    }
  // Starting below zero lets a box of one colour end with range 0. On a tie the earlier channel
  // stays: spreads of 40, 30 and 50 weigh 120, 120 and 100, so red is chosen.
  b.range = -1;
  for (int a = 0; a < 3; ++a) {
    // Green weighs most to the eye.
    const int r = (hi[a] - lo[a]) * (a == 1 ? 4 : a == 0 ? 3 : 2);
    if (r > b.range) {
      b.range = r;
      b.axis = a;
    }
  }
}

// Builds a palette of at most `slots` colours for `entries` and the index of every colour.
std::vector<std::uint32_t> MedianCut(std::vector<Entry>& entries, size_t slots,
                                     std::unordered_map<std::uint32_t, std::uint8_t>& index,
                                     std::uint8_t first_index) {
  // The entry list must not be empty, or the averages below would divide by zero. WriteBmp only
  // calls this with more than 256 colours, black included.
  std::vector<Box> boxes{{0, entries.size()}};
  Measure(boxes[0], entries);
  while (boxes.size() < slots) {
    // Split the box with the widest weighted range.
    size_t best = boxes.size();
    for (size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].end - boxes[i].begin > 1 && (best == boxes.size() || boxes[i].range > boxes[best].range))
        best = i;
    // Nothing is left to split once each box holds one colour or has no spread, so the palette may
    // come out smaller than asked.
    if (best == boxes.size() || boxes[best].range <= 0) break;
    Box b = boxes[best];
    std::sort(entries.begin() + static_cast<long>(b.begin), entries.begin() + static_cast<long>(b.end),
              [&](const Entry& x, const Entry& y) { return Channel(x.colour, b.axis) < Channel(y.colour, b.axis); });
    std::uint64_t total = 0;
    for (size_t i = b.begin; i < b.end; ++i) total += entries[i].count;
    std::uint64_t run = 0;
    size_t cut = b.begin + 1;
    // Cuts where half of the pixels, not half of the colours, are passed. Stopping before the last
    // entry keeps both sides non-empty: counts 5, 2, 1 cut after the first, while 1, 1, 6 cut
    // after the second.
    for (size_t i = b.begin; i < b.end - 1; ++i) {
      run += entries[i].count;
      if (run * 2 >= total) {
        cut = i + 1;
        break;
      }
      cut = i + 1;
    }
    Box left{b.begin, cut}, right{cut, b.end};
    Measure(left, entries);
    Measure(right, entries);
    boxes[best] = left;
    boxes.push_back(right);
  }
  std::vector<std::uint32_t> palette;
  for (const Box& b : boxes) {
    double r = 0, g = 0, bl = 0, n = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      const double w = entries[i].count;
      r += Channel(entries[i].colour, 0) * w;
      g += Channel(entries[i].colour, 1) * w;
      bl += Channel(entries[i].colour, 2) * w;
      n += w;
    }
    std::uint32_t p = Pack({static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(bl / n)}, true);
    // With black at index 0 the caller passes 1 and 255 slots, so the highest slot is 1 + 254 =
    // 255 and still fits the byte.
    const auto slot = static_cast<std::uint8_t>(first_index + palette.size());
    for (size_t i = b.begin; i < b.end; ++i) index[entries[i].colour] = slot;
    palette.push_back(p);
  }
  return palette;
}

// RLE8 of one row of indices, in encoded runs and literal stretches.
void EncodeRow(const std::uint8_t* row, int w, std::vector<std::uint8_t>& out) {
  // For example, the row 5 5 5 5 7 8 9 becomes 04 05, then 00 03 07 08 09 00, then the end mark 00
  // 00.
  int i = 0;
  while (i < w) {
    int run = 1;
    while (i + run < w && run < 255 && row[i + run] == row[i]) ++run;
    if (run >= 3 || w - i < 3) {
      out.push_back(static_cast<std::uint8_t>(run));
      out.push_back(row[i]);
      i += run;
      continue;
    }
    // A literal stretch: until a run of three begins.
    int len = 0;
    while (i + len < w && len < 255) {
      if (i + len + 2 < w && row[i + len] == row[i + len + 1] && row[i + len] == row[i + len + 2]) break;
      ++len;
    }
    // After a zero byte, the values 0, 1 and 2 are RLE8 commands, so a literal stretch needs at
    // least three pixels. Shorter ones go out as runs of one.
    if (len < 3) {
      for (int k = 0; k < len; ++k) {
        out.push_back(1);
        out.push_back(row[i + k]);
      }
    } else {
      out.push_back(0);
      out.push_back(static_cast<std::uint8_t>(len));
      out.insert(out.end(), row + i, row + i + len);
      // Literal stretches must fill an even number of bytes.
      if (len & 1) out.push_back(0);
    }
    i += len;
  }
  out.push_back(0);
  out.push_back(0);  // end of line
}

bool WriteIndexed(const std::string& path, const Canvas& c, const std::vector<std::uint32_t>& palette,
                  const std::vector<std::uint8_t>& idx) {
  const int w = c.W(), h = c.H();
  std::vector<std::uint8_t> rle;
  for (int y = h - 1; y >= 0; --y) EncodeRow(idx.data() + static_cast<size_t>(y) * w, w, rle);
  rle.push_back(0);
  rle.push_back(1);  // end of picture
  const int stride = (w + 3) & ~3;
  // Noisy rows can grow under RLE8, so the coded form is used only when it is strictly smaller
  // than the padded raw rows.
  const bool use_rle = rle.size() < static_cast<size_t>(stride) * h;
  std::vector<std::uint8_t> body;
  if (use_rle) {
    body = std::move(rle);
  } else {
    body.assign(static_cast<size_t>(stride) * h, 0);
    for (int y = 0; y < h; ++y)
      std::memcpy(body.data() + static_cast<size_t>(h - 1 - y) * stride, idx.data() + static_cast<size_t>(y) * w,
                  static_cast<size_t>(w));
  }
  std::vector<std::uint8_t> head =
      BmpHeader(w, h, 8, use_rle ? 1 : 0, static_cast<std::uint32_t>(body.size()),
                static_cast<std::uint32_t>(palette.size()));
  // Palette entries are blue, green, red and a zero byte, and must directly follow the headers.
  for (std::uint32_t p : palette) {
    head.push_back(static_cast<std::uint8_t>(p));
    head.push_back(static_cast<std::uint8_t>(p >> 8));
    head.push_back(static_cast<std::uint8_t>(p >> 16));
    head.push_back(0);
  }
  return Save(path, head, body);
}

}  // namespace

bool WriteBmp(const std::string& path, const Canvas& c, BmpDepth depth) {
  std::unordered_map<std::uint32_t, std::uint32_t> counts;
  counts.reserve(4096);
  for (std::uint32_t p : c.Pixels()) {
    ++counts[p];
    if (counts.size() > 1u << 20) break;  // plenty: reduce anyway
  }
  const size_t pixels = c.Pixels().size();
  const bool exact = counts.size() <= 256;
  // Auto keeps 24-bit below 65536 pixels: 255 x 256 = 65280 does, while 256 x 256 is reduced.
  if (!exact && (depth == BmpDepth::Full || (depth == BmpDepth::Auto && pixels < kLargePicture)))
    return Write24(path, c);
  if (!exact) {
    // The first count may have stopped early. MedianCut needs every colour, since the index lookup
    // at the end would silently give a missing one slot 0.
    counts.clear();
    for (std::uint32_t p : c.Pixels()) ++counts[p];
  }
  std::vector<std::uint32_t> palette;
  std::unordered_map<std::uint32_t, std::uint8_t> index;
  if (exact) {
    std::vector<std::uint32_t> colours;
    for (auto& [p, n] : counts) colours.push_back(p);
    // Hash map order is unspecified; sorting makes the palette order depend on the picture alone.
    std::sort(colours.begin(), colours.end());
    for (std::uint32_t p : colours) {
      index[p] = static_cast<std::uint8_t>(palette.size());
      palette.push_back(p);
    }
  } else {
    // Black is kept out of the median cut and given its own slot, so that no average can shift it.
    const bool black = counts.count(0) != 0;
    std::vector<Entry> entries;
    for (auto& [p, n] : counts)
      if (p != 0) entries.push_back({p, n});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.colour < b.colour; });
    if (black) {
      palette.push_back(0);
      index[0] = 0;
    }
    std::vector<std::uint32_t> rest = MedianCut(entries, black ? 255 : 256, index, static_cast<std::uint8_t>(palette.size()));
    palette.insert(palette.end(), rest.begin(), rest.end());
  }
  std::vector<std::uint8_t> idx(pixels);
  for (size_t i = 0; i < pixels; ++i) idx[i] = index[c.Pixels()[i]];
  return WriteIndexed(path, c, palette, idx);
}

bool WritePngFile(const std::string& path, const Canvas& c) {
  kit::detail::Image image(c.W(), c.H());
  // Sets the top byte to 255 in each pixel; row order is kept, with no flip as in BMP.
  for (size_t i = 0; i < c.Pixels().size(); ++i) image.pixels[i] = 0xFF000000u | c.Pixels()[i];
  return kit::detail::WritePng(path, image);
}

bool WriteJpeg(const std::string& path, const Canvas& c, int quality) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // The error handler must be in place before jpeg_create_compress, which may already report
  // through it.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = static_cast<JDIMENSION>(c.W());
  cinfo.image_height = static_cast<JDIMENSION>(c.H());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; quality follows, because the
  // defaults would overwrite it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(c.W()) * 3);
  // jpeg_write_scanlines advances next_scanline, which drives this loop from the top row down.
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < c.W(); ++x) {
      const std::uint32_t p = c.At(x, y);
      row[3 * x] = static_cast<JSAMPLE>(p >> 16 & 255);
      row[3 * x + 1] = static_cast<JSAMPLE>(p >> 8 & 255);
      row[3 * x + 2] = static_cast<JSAMPLE>(p & 255);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  // Writes out the remaining data, so it must come before fclose.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(f) == 0;
}

// Only the last four characters are compared, in lower case. Any other ending, ".jpeg" included,
// or a path shorter than four characters yields a BMP, and depth matters only there.
bool WritePicture(const std::string& path, const Canvas& c, BmpDepth depth) {
  std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : "";
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (ext == ".png") return WritePngFile(path, c);
  if (ext == ".jpg") return WriteJpeg(path, c);
  return WriteBmp(path, c, depth);
}

}  // namespace pg
