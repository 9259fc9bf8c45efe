// Picture decoding (BMP, PNG, JPEG) and PNG writing.
#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

// libjpeg's headers need FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

#include "kit/internal.h"

namespace kit::detail {
namespace {

constexpr int kMaxSide = 16384;

bool SideOk(long long side) { return side > 0 && side <= kMaxSide; }

// Allocation of the pixel array is the one place a hostile header can ask for
// a lot of memory; a refusal is a decoding failure, not a crash.
bool TryAllocate(Image& image, int width, int height) {
  try {
    image = Image(width, height);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

std::uint32_t ReadLe32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

std::uint16_t ReadLe16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// ---- BMP --------------------------------------------------------------------

// SDL would happily allocate whatever the header claims, so the size is
// checked here first.
bool BmpSizeOk(const std::uint8_t* data, size_t size) {
  if (size < 26) return false;
  std::uint32_t header_size = ReadLe32(data + 14);
  long long width, height;
  if (header_size == 12) {  // OS/2 core header: 16-bit sides
    width = ReadLe16(data + 18);
    height = ReadLe16(data + 20);
  } else {
    width = static_cast<std::int32_t>(ReadLe32(data + 18));
    height = static_cast<std::int32_t>(ReadLe32(data + 22));
  }
  if (height < 0) height = -height;  // top-down rows
  return SideOk(width) && SideOk(height);
}

// Keeps a picture's colour numbers when every texel's colour is its number's
// one, checked texel by texel, so a sample through them is the sample itself.
void KeepIndices(Image& image, std::vector<std::uint8_t> indices) {
  std::vector<std::uint32_t> palette(256, 0);
  bool seen[256] = {};
  int used = 0;
  for (size_t i = 0; i < indices.size(); ++i) {
    const std::uint8_t k = indices[i];
    if (!seen[k]) {
      seen[k] = true;
      palette[k] = image.pixels[i];
      used = std::max(used, k + 1);
    } else if (palette[k] != image.pixels[i]) {
      return;
    }
  }
  image.indices = std::move(indices);
  image.palette = std::move(palette);
  image.palette_used = used;
}

std::optional<Image> DecodeBmp(const std::uint8_t* data, size_t size) {
  if (!BmpSizeOk(data, size) || size > static_cast<size_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return std::nullopt;
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (!loaded) return std::nullopt;
  bool source_alpha = loaded->format->Amask != 0;
  Image image;
  // A picture of one byte a texel keeps its bytes beside the colours.
  std::vector<std::uint8_t> indices;
  if (loaded->format->BytesPerPixel == 1 && loaded->format->palette && SideOk(loaded->w) &&
      SideOk(loaded->h)) {
    try {
      indices.resize(static_cast<size_t>(loaded->w) * static_cast<size_t>(loaded->h));
    } catch (const std::bad_alloc&) {
      indices.clear();  // only a help: the picture loads without them
    }
    if (!indices.empty() && SDL_LockSurface(loaded) == 0) {
      for (int y = 0; y < loaded->h; ++y)
        std::memcpy(indices.data() + static_cast<size_t>(y) * static_cast<size_t>(loaded->w),
                    static_cast<const std::uint8_t*>(loaded->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(loaded->pitch),
                    static_cast<size_t>(loaded->w));
      SDL_UnlockSurface(loaded);
    } else {
      indices.clear();
    }
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return std::nullopt;

  bool ok = SideOk(argb->w) && SideOk(argb->h) && TryAllocate(image, argb->w, argb->h) &&
            SDL_LockSurface(argb) == 0;
  if (ok) {
    bool any_translucent = false;
    for (int y = 0; y < image.height; ++y) {
      const auto* src = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
      std::uint32_t* dst = image.Row(y);
      for (int x = 0; x < image.width; ++x) {
        std::uint32_t p = src[x];
        if (!source_alpha) p |= 0xFF000000u;
        any_translucent |= (p >> 24) != 0xFF;
        dst[x] = p;
      }
    }
    // A 32-bit BMP whose fourth byte is all opaque is as good as an RGB one.
    image.has_alpha = any_translucent;
    SDL_UnlockSurface(argb);
  }
  SDL_FreeSurface(argb);
  if (!ok) return std::nullopt;
  if (indices.size() == image.pixels.size()) KeepIndices(image, std::move(indices));
  return image;
}

// ---- PNG --------------------------------------------------------------------

std::optional<Image> DecodePng(const std::uint8_t* data, size_t size) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    png_image_free(&png);
    return std::nullopt;
  }
  Image image;
  if (!SideOk(png.width) || !SideOk(png.height) ||
      !TryAllocate(image, static_cast<int>(png.width), static_cast<int>(png.height))) {
    png_image_free(&png);
    return std::nullopt;
  }
  // The file's own format says whether it carries alpha (a channel or tRNS).
  image.has_alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // B, G, R, A in memory is 0xAARRGGBB in a little-endian uint32.
  png.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  int ok = png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr);
  png_image_free(&png);
  if (!ok) return std::nullopt;
  return image;
}

// ---- JPEG -------------------------------------------------------------------

struct JpegErrors {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void JpegFail(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

void JpegSilent(j_common_ptr) {}

// Warnings that mean pixels were lost (a cut or damaged file) count as
// failures; the harmless ones (stray bytes, odd JFIF versions) do not.
void JpegMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;
  switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_NOT_SEQUENTIAL:
      JpegFail(cinfo);
    default:
      break;
  }
}

// Holds no C++ objects of its own, so the longjmp skips no destructors; the
// image belongs to the caller.
bool DecodeJpegInto(const std::uint8_t* data, size_t size, Image& image) {
  jpeg_decompress_struct cinfo;
  JpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JpegFail;
  errors.base.output_message = JpegSilent;
  errors.base.emit_message = JpegMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  if (!SideOk(cinfo.image_width) || !SideOk(cinfo.image_height) ||
      !TryAllocate(image, static_cast<int>(cinfo.image_width),
                   static_cast<int>(cinfo.image_height))) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_start_decompress(&cinfo);
  if (static_cast<int>(cinfo.output_width) != image.width ||
      static_cast<int>(cinfo.output_height) != image.height) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // libjpeg's own pool owns the row, so jpeg_destroy frees it on every path.
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                              cinfo.output_width * cinfo.output_components, 1);
  // Adobe writes CMYK inverted; everyone else plain.
  bool inverted = cinfo.saw_Adobe_marker;
  while (cinfo.output_scanline < cinfo.output_height) {
    int y = static_cast<int>(cinfo.output_scanline);
    if (jpeg_read_scanlines(&cinfo, row, 1) != 1) {
      jpeg_destroy_decompress(&cinfo);
      return false;
    }
    const JSAMPLE* s = row[0];
    std::uint32_t* dst = image.Row(y);
    for (int x = 0; x < image.width; ++x) {
      std::uint32_t r, g, b;
      if (cmyk) {
        const JSAMPLE* p = s + x * 4;
        std::uint32_t c = p[0], m = p[1], ye = p[2], k = p[3];
        if (!inverted) c = 255 - c, m = 255 - m, ye = 255 - ye, k = 255 - k;
        r = (c * k + 127) / 255;
        g = (m * k + 127) / 255;
        b = (ye * k + 127) / 255;
      } else {
        const JSAMPLE* p = s + x * 3;
        r = p[0], g = p[1], b = p[2];
      }
      dst[x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

std::optional<Image> DecodeJpeg(const std::uint8_t* data, size_t size) {
  Image image;
  if (!DecodeJpegInto(data, size, image)) return std::nullopt;
  return image;
}

}  // namespace

std::optional<Image> DecodeImageMemory(const std::uint8_t* data, size_t size) {
  if (!data || size < 4) return std::nullopt;
  static constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  try {
    if (data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, size);
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return DecodePng(data, size);
    if (data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return DecodeJpeg(data, size);
  } catch (const std::bad_alloc&) {
  }
  return std::nullopt;
}

std::optional<Image> DecodeImageFile(const std::string& real_path) {
  std::FILE* file = std::fopen(real_path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bool ok = true;
  try {
    std::uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
      bytes.insert(bytes.end(), chunk, chunk + got);
    ok = !std::ferror(file);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  std::fclose(file);
  if (!ok) return std::nullopt;
  return DecodeImageMemory(bytes.data(), bytes.size());
}

bool WritePng(const std::string& path, const Image& image) {
  if (!SideOk(image.width) || !SideOk(image.height) ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    return false;
  std::vector<std::uint8_t> rgb;
  try {
    rgb.resize(image.pixels.size() * 3);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    std::uint32_t p = image.pixels[i];
    rgb[i * 3] = static_cast<std::uint8_t>(p >> 16);
    rgb[i * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
    rgb[i * 3 + 2] = static_cast<std::uint8_t>(p);
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  int ok = png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr);
  png_image_free(&png);
  return ok != 0;
}

}  // namespace kit::detail
