// Drawing into the kit's own frame buffer: primitives, pictures and quads,
// with the game's blend modes, brightness and black as the transparent colour.
//
// Coordinates are pixel edges: a picture drawn at (x, y) covers the pixels
// [x, x + w) x [y, y + h), and a quad whose corners are those four points covers
// exactly the same pixels. Triangles are filled by pixel centres with a
// top-left rule, so the two triangles of a quad neither overlap nor leave gaps.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "kit/internal.h"
#include "kit/kit.h"

namespace kit::detail {
namespace {

HandleTable<Graph> g_graphs;
DrawState g_state;

// How a source pixel's transparency is read.
enum TransKind {
  kOpaque = 0,      // every pixel drawn
  kKeyBlack = 1,    // black pixels left out
  kKeyAndAlpha = 2, // black left out, the picture's alpha channel weights the rest
  kAlphaOnly = 3,   // the alpha byte is coverage (glyphs); black is a colour
};

inline int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

struct Blend {
  int mode;
  int param;
  int br, bg, bb;
};

Blend CurrentBlend() {
  // Alpha blending at full strength mixes to the source exactly, with or
  // without the picture's own alpha: the cheaper copy gives the same pixels.
  const int mode = g_state.blend_mode == DX_BLENDMODE_ALPHA && g_state.blend_param == 255
                       ? DX_BLENDMODE_NOBLEND
                       : g_state.blend_mode;
  return Blend{mode, g_state.blend_param, g_state.bright_r, g_state.bright_g, g_state.bright_b};
}

// Counts the pixels the spans visit, for the frame benchmark.
std::uint64_t g_pixels_drawn = 0;

// d + (s - d) * a / 255 truncated toward zero, for channels and weights of
// 0..255, in unsigned terms the compiler can vectorise: d * (255 - a) + s * a
// is 255 times the exact mix, and truncating toward zero rounds it up when
// s < d. Equal to the signed form for every input (the kit tests check).
inline std::uint32_t Mix(std::uint32_t d, std::uint32_t s, std::uint32_t a) {
  return (d * (255 - a) + s * a + (s < d ? 254u : 0u)) / 255;
}

inline std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// What one destination pixel becomes. `src` is 0xAARRGGBB; `Mode` and `Trans`
// are fixed per span, and the colour key is a select, not a branch, so the
// loops over a run of pixels vectorise.
template <int Mode, int Trans, bool Bright>
inline std::uint32_t Blended(std::uint32_t dst, std::uint32_t src, const Blend& b) {
  constexpr bool kKeyed = Trans == kKeyBlack || Trans == kKeyAndAlpha;
  constexpr bool kAlpha = Trans == kKeyAndAlpha || Trans == kAlphaOnly;
  // A fully transparent pixel blends to dst in every mode: no test needed.
  const std::uint32_t pa = kAlpha ? src >> 24 : 255u;
  std::uint32_t sr = (src >> 16) & 0xFF, sg = (src >> 8) & 0xFF, sb = src & 0xFF;
  if constexpr (Mode == DX_BLENDMODE_INVSRC) {
    // Inverted before the brightness, so the brightness tints the negative:
    // night vision's green brightness gives a green picture whatever the texture.
    sr = 255 - sr;
    sg = 255 - sg;
    sb = 255 - sb;
  }
  if constexpr (Bright) {
    sr = sr * static_cast<std::uint32_t>(b.br) / 255;
    sg = sg * static_cast<std::uint32_t>(b.bg) / 255;
    sb = sb * static_cast<std::uint32_t>(b.bb) / 255;
  }
  const std::uint32_t dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
  const std::uint32_t param = static_cast<std::uint32_t>(b.param);
  std::uint32_t out;
  if constexpr (Mode == DX_BLENDMODE_NOBLEND) {
    if constexpr (kAlpha) {
      out = Pack(Mix(dr, sr, pa), Mix(dg, sg, pa), Mix(db, sb, pa));
    } else {
      out = Pack(sr, sg, sb);
    }
  } else if constexpr (Mode == DX_BLENDMODE_ALPHA || Mode == DX_BLENDMODE_INVSRC) {
    const std::uint32_t a = kAlpha ? param * pa / 255 : param;
    out = Pack(Mix(dr, sr, a), Mix(dg, sg, a), Mix(db, sb, a));
  } else if constexpr (Mode == DX_BLENDMODE_ADD) {
    const std::uint32_t a = kAlpha ? param * pa / 255 : param;
    out = Pack(std::min(255u, dr + sr * a / 255), std::min(255u, dg + sg * a / 255),
               std::min(255u, db + sb * a / 255));
  } else if constexpr (Mode == DX_BLENDMODE_SUB) {
    const std::uint32_t a = kAlpha ? param * pa / 255 : param;
    const std::uint32_t ar = sr * a / 255, ag = sg * a / 255, ab = sb * a / 255;
    out = Pack(dr > ar ? dr - ar : 0, dg > ag ? dg - ag : 0, db > ab ? db - ab : 0);
  } else if constexpr (Mode == DX_BLENDMODE_MUL) {
    out = Pack(Mix(dr, dr * sr / 255, pa), Mix(dg, dg * sg / 255, pa), Mix(db, db * sb / 255, pa));
  } else {  // DX_BLENDMODE_MULA
    const std::uint32_t a = kAlpha ? param * pa / 255 : param;
    out = Pack(Mix(dr, dr * sr / 255, a), Mix(dg, dg * sg / 255, a), Mix(db, db * sb / 255, a));
  }
  if constexpr (kKeyed) return (src & 0xFFFFFFu) == 0 ? dst : out;
  return out;
}

// clang cannot clone a function template per processor: its builds (the
// fuzzers) take the plain loop alone.
#if defined(__clang__)
#define TORVAX_ALSO_FOR_AVX2
#else
#define TORVAX_ALSO_FOR_AVX2 __attribute__((target_clones("avx2", "default")))
#endif

// Blends a run of source pixels onto the destination, one for one, a pixel at
// a time: the plain path, for processors without AVX2.
template <int Mode, int Trans, bool Bright>
TORVAX_ALSO_FOR_AVX2 void BlendRunPlain(
    std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int count, const Blend& b) {
  const Blend local = b;  // a copy the compiler knows no store touches
  for (int i = 0; i < count; ++i) dst[i] = Blended<Mode, Trans, Bright>(dst[i], src[i], local);
}

#if defined(__x86_64__)
// Eight pixels at a time with AVX2, every channel in a 16-bit lane: each
// product below is at most 255 * 255 + 254, so it fits, and x / 255 is
// (x * 0x8081) >> 23 for every such x. The same pixels as `Blended`.
namespace avx2 {

__attribute__((target("avx2"))) inline __m256i Div255(__m256i x) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// d + (s - d) * a / 255 truncated toward zero, as `Mix`.
__attribute__((target("avx2"))) inline __m256i Mix(__m256i d, __m256i s, __m256i a) {
  const __m256i inv = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(d, inv), _mm256_mullo_epi16(s, a));
  sum = _mm256_add_epi16(sum, _mm256_and_si256(_mm256_cmpgt_epi16(d, s), _mm256_set1_epi16(254)));
  return Div255(sum);
}

// Half of eight pixels, widened: channels b, g, r, a of two pixels per 128 bits.
template <int Mode, int Trans, bool Bright>
__attribute__((target("avx2"))) inline __m256i BlendWide(__m256i d, __m256i s, __m256i bright,
                                                         __m256i param) {
  constexpr bool kAlpha = Trans == kKeyAndAlpha || Trans == kAlphaOnly;
  __m256i pa = _mm256_set1_epi16(255);
  if constexpr (kAlpha) pa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
  if constexpr (Mode == DX_BLENDMODE_INVSRC) s = _mm256_xor_si256(s, _mm256_set1_epi16(255));
  if constexpr (Bright) s = Div255(_mm256_mullo_epi16(s, bright));
  __m256i a = param;
  if constexpr (kAlpha) a = Div255(_mm256_mullo_epi16(param, pa));
  if constexpr (Mode == DX_BLENDMODE_NOBLEND) {
    return kAlpha ? Mix(d, s, pa) : s;
  } else if constexpr (Mode == DX_BLENDMODE_ALPHA || Mode == DX_BLENDMODE_INVSRC) {
    return Mix(d, s, a);
  } else if constexpr (Mode == DX_BLENDMODE_ADD) {
    return _mm256_min_epu16(_mm256_set1_epi16(255),
                            _mm256_add_epi16(d, Div255(_mm256_mullo_epi16(s, a))));
  } else if constexpr (Mode == DX_BLENDMODE_SUB) {
    return _mm256_subs_epu16(d, Div255(_mm256_mullo_epi16(s, a)));
  } else if constexpr (Mode == DX_BLENDMODE_MUL) {
    return Mix(d, Div255(_mm256_mullo_epi16(d, s)), pa);
  } else {  // DX_BLENDMODE_MULA
    return Mix(d, Div255(_mm256_mullo_epi16(d, s)), a);
  }
}

// Eight pixels at once.
template <int Mode, int Trans, bool Bright>
__attribute__((target("avx2"))) inline __m256i Blend8(__m256i d, __m256i s, __m256i bright,
                                                      __m256i param) {
  constexpr bool kKeyed = Trans == kKeyBlack || Trans == kKeyAndAlpha;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = BlendWide<Mode, Trans, Bright>(_mm256_unpacklo_epi8(d, zero),
                                                    _mm256_unpacklo_epi8(s, zero), bright, param);
  const __m256i hi = BlendWide<Mode, Trans, Bright>(_mm256_unpackhi_epi8(d, zero),
                                                    _mm256_unpackhi_epi8(s, zero), bright, param);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  __m256i out = _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque);
  if constexpr (kKeyed) {
    const __m256i key = _mm256_cmpeq_epi32(_mm256_and_si256(s, _mm256_set1_epi32(0xFFFFFF)), zero);
    out = _mm256_blendv_epi8(out, d, key);
  }
  return out;
}

// Whether eight source pixels are all the colour key: the destination keeps
// every one of them, so there is nothing to blend or store.
template <int Trans>
__attribute__((target("avx2"))) inline bool AllKeyed(__m256i s) {
  if constexpr (Trans == kKeyBlack || Trans == kKeyAndAlpha)
    return _mm256_testz_si256(s, _mm256_set1_epi32(0xFFFFFF)) != 0;
  return false;
}

// A run's brightness and blend parameter, widened once per run.
struct BlendLook {
  __m256i bright, param;
  __attribute__((target("avx2"))) explicit BlendLook(const Blend& b) {
    // Channel order in memory is b, g, r, a.
    const auto br = static_cast<short>(b.br), bg = static_cast<short>(b.bg),
               bb = static_cast<short>(b.bb);
    bright = _mm256_setr_epi16(bb, bg, br, 255, bb, bg, br, 255, bb, bg, br, 255, bb, bg, br, 255);
    param = _mm256_set1_epi16(static_cast<short>(b.param));
  }
};

// Lanes [0, n) of eight, for a masked load or store of a run's last few
// pixels: the lanes past the run are neither read nor written.
__attribute__((target("avx2"))) inline __m256i FirstLanes(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The last few (under eight) pixels of a run, through the same eight-wide
// step. `src` holds eight readable pixels; those past `n` are not used.
template <int Mode, int Trans, bool Bright>
__attribute__((target("avx2"))) inline void BlendFew(std::uint32_t* dst, __m256i s, int n,
                                                     const BlendLook& look) {
  const __m256i lanes = FirstLanes(n);
  int* const at = reinterpret_cast<int*>(dst);
  const __m256i d = _mm256_maskload_epi32(at, lanes);
  _mm256_maskstore_epi32(at, lanes, Blend8<Mode, Trans, Bright>(d, s, look.bright, look.param));
}

template <int Mode, int Trans, bool Bright>
__attribute__((target("avx2"))) void BlendRun(std::uint32_t* __restrict dst,
                                              const std::uint32_t* __restrict src, int count,
                                              const Blend& b) {
  const BlendLook look(b);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if (AllKeyed<Trans>(s)) continue;
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        Blend8<Mode, Trans, Bright>(d, s, look.bright, look.param));
  }
  if (i < count)
    BlendFew<Mode, Trans, Bright>(
        dst + i,
        _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), FirstLanes(count - i)),
        count - i, look);
}

}  // namespace avx2

const bool g_have_avx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

// Set by the kit tests to check the plain path against the wide one.
bool g_plain_spans = false;
// Cleared by the kit tests to sample every picture the plain way: no colour
// numbers, no run read straight from a row.
bool g_picture_shortcuts = true;

template <int Mode, int Trans, bool Bright>
void BlendRun(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int count,
              const Blend& b) {
#if defined(__x86_64__)
  if (g_have_avx2 && !g_plain_spans) {
    avx2::BlendRun<Mode, Trans, Bright>(dst, src, count, b);
    return;
  }
#endif
  BlendRunPlain<Mode, Trans, Bright>(dst, src, count, b);
}

// ---- spans ----

// Sets `count` pixels to `colour`. A long run goes to wmemset, which fills
// 32-bit words with the C library's widest stores, two to three times the
// speed of the plain loop (a frame clears the whole screen several times).
inline void Fill(std::uint32_t* dst, int count, std::uint32_t colour) {
  static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
  if (count < 64) {
    std::fill_n(dst, count, colour);
    return;
  }
  wchar_t word;
  std::memcpy(&word, &colour, sizeof word);
  std::wmemset(reinterpret_cast<wchar_t*>(dst), word, static_cast<size_t>(count));
}

// A flat-coloured run of pixels.
template <int Mode, bool Bright>
void FlatSpan(std::uint32_t* dst, int count, std::uint32_t colour, const Blend& b) {
  g_pixels_drawn += static_cast<std::uint64_t>(count);
  const Blend local = b;
  if constexpr (Mode == DX_BLENDMODE_NOBLEND) {
    // The same colour lands on every pixel.
    Fill(dst, count, Blended<Mode, kOpaque, Bright>(0, colour, local));
  } else if (count < 8) {
    // A line's pixel or a box's side, a pixel a row: too few for the wide
    // path's set-up to pay.
    for (int i = 0; i < count; ++i) dst[i] = Blended<Mode, kOpaque, Bright>(dst[i], colour, local);
  } else {
    // Blended as a textured run of one colour, so the wide path takes it too
    // (smoke and flashes are large blended flat faces).
    constexpr int kRun = 64;
    std::uint32_t source[kRun];
    std::fill_n(source, std::min(count, kRun), colour);
    for (int i = 0; i < count; i += kRun)
      BlendRun<Mode, kOpaque, Bright>(dst + i, source, std::min(kRun, count - i), local);
  }
}

// A textured run: texel (u >> 16, v >> 16) of the source rectangle, stepping
// (du, dv) per pixel; coordinates are clamped into the rectangle. Texels are
// fetched a chunk at a time, then blended in one branch-free loop.
struct Texture {
  const std::uint32_t* pixels;
  int stride;
  int x0, y0, w, h;  // the source rectangle in the picture
  // Not the picture the run draws into: its rows may be read in place.
  bool apart = false;
  // The picture's colour numbers (same stride) and their colours, or null.
  const std::uint8_t* indices = nullptr;
  const std::uint32_t* palette = nullptr;
  // For an unblended draw: the palette as it lands (Image::lit), or null;
  // with no colour numbers, the texels as they land.
  const std::uint32_t* lit = nullptr;

  // Worked out once a draw by Ready(), not again for each of its runs.
  const std::uint32_t* origin = nullptr;     // the rectangle's first texel
  const std::uint8_t* index_origin = nullptr;  // and its colour number, or null
  const std::uint32_t* lit_origin = nullptr;   // or its lit texel, or null
  int maxu = 0, maxv = 0;
  // The eight-wide paths may serve: the processor has them and the picture's
  // offsets fit in 32 bits (each run's coordinates are checked apart).
  bool wide = false;

  Texture& Ready() {
    const size_t first = static_cast<size_t>(y0) * stride + x0;
    origin = pixels + first;
    index_origin = indices ? indices + first : nullptr;
    lit_origin = lit && !indices ? lit + first : nullptr;
    maxu = w - 1;
    maxv = h - 1;
#if defined(__x86_64__)
    wide = g_have_avx2 && !g_plain_spans &&
           static_cast<std::int64_t>(h) * stride < (std::int64_t{1} << 31);
#endif
    return *this;
  }
};

constexpr int kChunk = 128;  // a multiple of eight: the wide fetch fills whole eights
// Runs up to this long, from a picture they do not draw into, are fetched and
// blended in one pass: a sprite's rows would cost more in the chunk's set-up.
constexpr int kFusedRun = 32;
// Runs up to this long, off the one-pass path, are fetched and blended a
// pixel at a time.
constexpr int kShortRun = 7;

#if defined(__x86_64__)
namespace avx2 {

// Texel places along a run, eight at a time, as the plain loops in `TexSpan`
// work them out. The caller makes sure every coordinate on the way, and every
// texel's offset from `base`, fits in 32 bits. Made and used inside the
// eight-wide functions only: passed between them and plain code, its wide
// fields would go through memory.
struct TexelCursor {
  __m256i uu, vv, step_u, step_v, hi_u, hi_v, rows;
  __attribute__((target("avx2"))) TexelCursor(std::int64_t u, std::int64_t v, std::int64_t du,
                                              std::int64_t dv, int maxu, int maxv, int stride) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    hi_u = _mm256_set1_epi32(maxu);
    hi_v = _mm256_set1_epi32(maxv);
    step_u = _mm256_set1_epi32(static_cast<int>(du * 8));
    step_v = _mm256_set1_epi32(static_cast<int>(dv * 8));
    rows = _mm256_set1_epi32(stride);
    uu = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(u)),
                          _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int>(du))));
    vv = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(v)),
                          _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int>(dv))));
  }
  // The next eight texels' offsets, clamped into the rectangle: never
  // negative, and unsigned so that indexing with them needs no widening.
  __attribute__((target("avx2"))) void Next(std::uint32_t at[8]) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i tu = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(uu, 16), zero), hi_u);
    const __m256i tv = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(vv, 16), zero), hi_v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(at),
                       _mm256_add_epi32(_mm256_mullo_epi32(tv, rows), tu));
    uu = _mm256_add_epi32(uu, step_u);
    vv = _mm256_add_epi32(vv, step_v);
  }
};

// Fetches n texels, from the picture's colours or (`Indexed`) its colour
// numbers through its palette. Plain loads: on the processors we measured
// they beat the gather instruction, which is microcoded there.
template <bool Indexed>
__attribute__((target("avx2"))) void Fetch(std::uint32_t* texels, int n,
                                           const std::uint32_t* base, const std::uint8_t* indices,
                                           const std::uint32_t* palette, int stride,
                                           std::int64_t u, std::int64_t v, std::int64_t du,
                                           std::int64_t dv, int maxu, int maxv) {
  TexelCursor cursor(u, v, du, dv, maxu, maxv, stride);
  alignas(32) std::uint32_t at[8];
  // Always eight, past n too: the cursor's places stay inside the picture, and
  // the caller's buffer holds n rounded up to eight.
  for (int i = 0; i < n; i += 8) {
    cursor.Next(at);
    for (int k = 0; k < 8; ++k) texels[i + k] = Indexed ? palette[indices[at[k]]] : base[at[k]];
  }
}

// Eight texels at the cursor's next places, straight into a register.
template <bool Indexed>
__attribute__((target("avx2"))) inline __m256i Fetch8(TexelCursor& cursor,
                                                      const std::uint32_t* base,
                                                      const std::uint8_t* indices,
                                                      const std::uint32_t* palette) {
  alignas(32) std::uint32_t at[8];
  cursor.Next(at);
  const auto texel = [&](int k) {
    return static_cast<int>(Indexed ? palette[indices[at[k]]] : base[at[k]]);
  };
  return _mm256_setr_epi32(texel(0), texel(1), texel(2), texel(3), texel(4), texel(5), texel(6),
                           texel(7));
}

// Fetches and blends a short run in one pass, eight pixels at a time, with no
// chunk set up: only for a picture the run does not draw into.
template <int Mode, int Trans, bool Bright, bool Indexed>
__attribute__((target("avx2"))) void FetchBlend(std::uint32_t* dst, int n,
                                                const std::uint32_t* base,
                                                const std::uint8_t* indices,
                                                const std::uint32_t* palette, int stride,
                                                std::int64_t u, std::int64_t v, std::int64_t du,
                                                std::int64_t dv, int maxu, int maxv,
                                                const Blend& b) {
  const BlendLook look(b);
  TexelCursor cursor(u, v, du, dv, maxu, maxv, stride);
  for (int i = 0; i < n; i += 8) {
    // Past the run's end the places stay inside the picture: fetching all
    // eight is safe, and only the run's pixels are stored.
    const __m256i s = Fetch8<Indexed>(cursor, base, indices, palette);
    if (n - i < 8) {
      BlendFew<Mode, Trans, Bright>(dst + i, s, n - i, look);
      break;
    }
    if (AllKeyed<Trans>(s)) continue;
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        Blend8<Mode, Trans, Bright>(d, s, look.bright, look.param));
  }
}

// `c` where its top bit is set (an opaque lit colour), else `d`.
__attribute__((target("avx2"))) inline __m256i Pick(__m256i d, __m256i c) {
  return _mm256_castps_si256(
      _mm256_blendv_ps(_mm256_castsi256_ps(d), _mm256_castsi256_ps(c), _mm256_castsi256_ps(c)));
}

// An unblended run through the picture's lit colours: each texel is the
// pixel, so nothing is fetched first or blended after. With `Indexed`, `lit`
// is the lit palette and the texels are colour numbers; otherwise `lit` holds
// the lit texels from the rectangle's first on. Inlined where the rows of a
// face are walked, so that what all its runs share is set up once.
template <bool Keyed, bool Indexed>
__attribute__((target("avx2"), always_inline)) inline void FetchLitRun(
    std::uint32_t* dst, int n, const std::uint8_t* indices, const std::uint32_t* lit, int stride,
    std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv, int maxu, int maxv) {
  TexelCursor cursor(u, v, du, dv, maxu, maxv, stride);
  for (int i = 0; i < n; i += 8) {
    // A lit colour is opaque, a keyed one 0: its top bit picks it.
    __m256i c = Fetch8<Indexed>(cursor, lit, indices, lit);
    if constexpr (!Keyed) c = _mm256_or_si256(c, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
    int* const at = reinterpret_cast<int*>(dst + i);
    if (n - i < 8) {
      const __m256i lanes = FirstLanes(n - i);
      if constexpr (Keyed) c = Pick(_mm256_maskload_epi32(at, lanes), c);
      _mm256_maskstore_epi32(at, lanes, c);
      break;
    }
    if constexpr (Keyed) {
      if (_mm256_testz_si256(c, c)) continue;
      c = Pick(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), c);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), c);
  }
}

template <bool Keyed, bool Indexed>
__attribute__((target("avx2"))) void FetchLit(std::uint32_t* dst, int n,
                                              const std::uint8_t* indices,
                                              const std::uint32_t* lit, int stride,
                                              std::int64_t u, std::int64_t v, std::int64_t du,
                                              std::int64_t dv, int maxu, int maxv) {
  FetchLitRun<Keyed, Indexed>(dst, n, indices, lit, stride, u, v, du, dv, maxu, maxv);
}

}  // namespace avx2

// Whether a run's texel coordinates, from `u` stepping `du` for `count`
// pixels (and a little past, as the fetch goes eight at a time), stay well
// inside 32 bits.
inline bool Fits32(std::int64_t u, std::int64_t du, int count) {
  constexpr std::int64_t kLimit = std::int64_t{1} << 30;
  const std::int64_t end = u + du * (count + 8);
  return u > -kLimit && u < kLimit && end > -kLimit && end < kLimit && du > -kLimit / 16 &&
         du < kLimit / 16;
}
#endif

// The runs no one-pass path takes: a chunk of texels fetched, then blended.
// Kept apart from `TexSpan` so that the common runs' way in stays short.
template <int Mode, int Trans, bool Bright>
__attribute__((noinline)) void TexSpanChunked(std::uint32_t* dst, int count, const Texture& t,
                                              std::int64_t u, std::int64_t v, std::int64_t du,
                                              std::int64_t dv, const Blend& b) {
  const int maxu = t.maxu, maxv = t.maxv;
  const std::uint32_t* base = t.origin;
  const std::uint8_t* indices = t.index_origin;
  if (count <= kShortRun) {
    // A few pixels of a small face (models give thousands a frame) where the
    // one-pass eight-wide fetch does not serve: the chunked set-up would cost
    // more than the pixels. Every texel is fetched before any pixel is
    // written, as below, for a screen drawn onto itself.
    std::uint32_t few[kShortRun];
    for (int i = 0; i < count; ++i, u += du, v += dv) {
      int tu = static_cast<int>(u >> 16);
      int tv = static_cast<int>(v >> 16);
      tu = tu < 0 ? 0 : (tu > maxu ? maxu : tu);
      tv = tv < 0 ? 0 : (tv > maxv ? maxv : tv);
      const size_t at = static_cast<size_t>(tv) * t.stride + tu;
      few[i] = indices ? t.palette[indices[at]] : base[at];
    }
    const Blend local = b;
    for (int i = 0; i < count; ++i) dst[i] = Blended<Mode, Trans, Bright>(dst[i], few[i], local);
    return;
  }
  std::uint32_t texels[kChunk];
#if defined(__x86_64__)
  const bool wide = t.wide && Fits32(u, du, count) && Fits32(v, dv, count);
#endif
  while (count > 0) {
    const int n = std::min(count, kChunk);
#if defined(__x86_64__)
    if (wide) {
      if (indices)
        avx2::Fetch<true>(texels, n, base, indices, t.palette, t.stride, u, v, du, dv, maxu, maxv);
      else
        avx2::Fetch<false>(texels, n, base, nullptr, nullptr, t.stride, u, v, du, dv, maxu, maxv);
      u += du * n;
      v += dv * n;
    } else
#endif
    if (dv == 0) {
      // A run along one texel row (every blit, most upright quads).
      int tv = static_cast<int>(v >> 16);
      tv = tv < 0 ? 0 : (tv > maxv ? maxv : tv);
      const std::uint32_t* row = base + static_cast<size_t>(tv) * t.stride;
      for (int i = 0; i < n; ++i, u += du) {
        int tu = static_cast<int>(u >> 16);
        tu = tu < 0 ? 0 : (tu > maxu ? maxu : tu);
        texels[i] = row[tu];
      }
    } else {
      for (int i = 0; i < n; ++i, u += du, v += dv) {
        int tu = static_cast<int>(u >> 16);
        int tv = static_cast<int>(v >> 16);
        tu = tu < 0 ? 0 : (tu > maxu ? maxu : tu);
        tv = tv < 0 ? 0 : (tv > maxv ? maxv : tv);
        texels[i] = base[static_cast<size_t>(tv) * t.stride + tu];
      }
    }
    BlendRun<Mode, Trans, Bright>(dst, texels, n, b);
    dst += n;
    count -= n;
  }
}

template <int Mode, int Trans, bool Bright>
void TexSpan(std::uint32_t* dst, int count, const Texture& t, std::int64_t u, std::int64_t v,
             std::int64_t du, std::int64_t dv, const Blend& b) {
  g_pixels_drawn += static_cast<std::uint64_t>(count);
  if (dv == 0 && du == 65536 && t.apart) {
    // One texel a pixel along a row it stays inside (an unscaled copy): the
    // row itself is the run's source, nothing fetched.
    const std::int64_t tu = u >> 16, tv = v >> 16;
    if (tv >= 0 && tv <= t.maxv && tu >= 0 && tu + count - 1 <= t.maxu) {
      BlendRun<Mode, Trans, Bright>(dst, t.origin + tv * t.stride + tu, count, b);
      return;
    }
  }
#if defined(__x86_64__)
  if (t.wide && t.apart && Fits32(u, du, count) && Fits32(v, dv, count)) {
    if constexpr (Mode == DX_BLENDMODE_NOBLEND && (Trans == kOpaque || Trans == kKeyBlack)) {
      if (t.index_origin && t.lit) {
        avx2::FetchLit<Trans == kKeyBlack, true>(dst, count, t.index_origin, t.lit, t.stride, u,
                                                 v, du, dv, t.maxu, t.maxv);
        return;
      }
      if (t.lit_origin) {
        avx2::FetchLit<Trans == kKeyBlack, false>(dst, count, nullptr, t.lit_origin, t.stride, u,
                                                  v, du, dv, t.maxu, t.maxv);
        return;
      }
    }
    if (count <= kFusedRun) {
      if (t.index_origin)
        avx2::FetchBlend<Mode, Trans, Bright, true>(dst, count, t.origin, t.index_origin,
                                                    t.palette, t.stride, u, v, du, dv, t.maxu,
                                                    t.maxv, b);
      else
        avx2::FetchBlend<Mode, Trans, Bright, false>(dst, count, t.origin, nullptr, nullptr,
                                                     t.stride, u, v, du, dv, t.maxu, t.maxv, b);
      return;
    }
  }
#endif
  TexSpanChunked<Mode, Trans, Bright>(dst, count, t, u, v, du, dv, b);
}

inline std::uint32_t Lerp4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                           int fx, int fy) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    int cc = (c >> shift) & 0xFF, cd = (d >> shift) & 0xFF;
    int top = ca * (256 - fx) + cb * fx;
    int bottom = cc * (256 - fx) + cd * fx;
    int v = (top * (256 - fy) + bottom * fy) >> 16;
    out |= static_cast<std::uint32_t>(v) << shift;
  }
  return out;
}

// The bilinear run samples texel centres, so (u, v) is shifted by half a texel.
template <int Mode, int Trans, bool Bright>
void TexSpanBilinear(std::uint32_t* dst, int count, const Texture& t, std::int64_t u,
                     std::int64_t v, std::int64_t du, std::int64_t dv, const Blend& b) {
  g_pixels_drawn += static_cast<std::uint64_t>(count);
  const int maxu = t.w - 1, maxv = t.h - 1;
  std::uint32_t texels[kChunk];
  while (count > 0) {
    const int n = std::min(count, kChunk);
    for (int i = 0; i < n; ++i, u += du, v += dv) {
      std::int64_t uu = u - 0x8000, vv = v - 0x8000;
      int iu = static_cast<int>(uu >> 16), iv = static_cast<int>(vv >> 16);
      int fx = static_cast<int>((uu >> 8) & 0xFF), fy = static_cast<int>((vv >> 8) & 0xFF);
      int u0 = std::clamp(iu, 0, maxu), u1 = std::clamp(iu + 1, 0, maxu);
      int v0 = std::clamp(iv, 0, maxv), v1 = std::clamp(iv + 1, 0, maxv);
      const std::uint32_t* r0 = t.pixels + static_cast<size_t>(t.y0 + v0) * t.stride + t.x0;
      const std::uint32_t* r1 = t.pixels + static_cast<size_t>(t.y0 + v1) * t.stride + t.x0;
      texels[i] = Lerp4(r0[u0], r0[u1], r1[u0], r1[u1], fx, fy);
    }
    BlendRun<Mode, Trans, Bright>(dst, texels, n, b);
    dst += n;
    count -= n;
  }
}

using FlatSpanFn = void (*)(std::uint32_t*, int, std::uint32_t, const Blend&);
using TexSpanFn = void (*)(std::uint32_t*, int, const Texture&, std::int64_t, std::int64_t,
                           std::int64_t, std::int64_t, const Blend&);

// ---- painting over ----

// While a record is kept, nothing is drawn: each run that would set its
// pixels whatever lay under them marks them on the screen's rows instead.
static_assert(kit::ScreenRows().size() == kScreenHeight);
struct CoverRecord {
  static constexpr int kWords = (kScreenWidth + 63) / 64;
  const std::uint32_t* screen = nullptr;
  std::uint64_t bits[kScreenHeight][kWords] = {};

  void Mark(const std::uint32_t* dst, int count) {
    const std::ptrdiff_t at = dst - screen;
    if (at < 0 || at >= std::ptrdiff_t{kScreenWidth} * kScreenHeight || count <= 0) return;
    const int row = static_cast<int>(at / kScreenWidth), x = static_cast<int>(at % kScreenWidth);
    const int last = std::min(x + count, kScreenWidth) - 1;
    const int w0 = x / 64, w1 = last / 64;
    const std::uint64_t head = ~std::uint64_t{0} << (x % 64);
    const std::uint64_t tail = ~std::uint64_t{0} >> (63 - last % 64);
    std::uint64_t* words = bits[row];
    if (w0 == w1) {
      words[w0] |= head & tail;
      return;
    }
    words[w0] |= head;
    for (int w = w0 + 1; w < w1; ++w) words[w] = ~std::uint64_t{0};
    words[w1] |= tail;
  }
  bool Whole(int row) const {
    for (int word = 0; word < kWords; ++word) {
      const int n = std::min(64, kScreenWidth - 64 * word);
      const std::uint64_t all = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
      if ((bits[row][word] & all) != all) return false;
    }
    return true;
  }
};
CoverRecord* g_cover = nullptr;
// The rows drawing onto the screen keeps to (kit::KeepToRows).
int g_rows_top = 0, g_rows_bottom = kScreenHeight;

void MarkFlat(std::uint32_t* dst, int count, std::uint32_t, const Blend&) {
  g_cover->Mark(dst, count);
}
void MarkTex(std::uint32_t* dst, int count, const Texture&, std::int64_t, std::int64_t,
             std::int64_t, std::int64_t, const Blend&) {
  g_cover->Mark(dst, count);
}
void SkipFlat(std::uint32_t*, int, std::uint32_t, const Blend&) {}
void SkipTex(std::uint32_t*, int, const Texture&, std::int64_t, std::int64_t, std::int64_t,
             std::int64_t, const Blend&) {}

template <bool Bright>
FlatSpanFn PickFlat(int mode) {
  switch (mode) {
    case DX_BLENDMODE_ALPHA: return FlatSpan<DX_BLENDMODE_ALPHA, Bright>;
    case DX_BLENDMODE_ADD: return FlatSpan<DX_BLENDMODE_ADD, Bright>;
    case DX_BLENDMODE_SUB: return FlatSpan<DX_BLENDMODE_SUB, Bright>;
    case DX_BLENDMODE_MUL: return FlatSpan<DX_BLENDMODE_MUL, Bright>;
    case DX_BLENDMODE_INVSRC: return FlatSpan<DX_BLENDMODE_INVSRC, Bright>;
    case DX_BLENDMODE_MULA: return FlatSpan<DX_BLENDMODE_MULA, Bright>;
    default: return FlatSpan<DX_BLENDMODE_NOBLEND, Bright>;
  }
}

FlatSpanFn FlatFor(const Blend& b) {
  if (g_cover) return b.mode == DX_BLENDMODE_NOBLEND ? MarkFlat : SkipFlat;
  bool bright = b.br != 255 || b.bg != 255 || b.bb != 255;
  return bright ? PickFlat<true>(b.mode) : PickFlat<false>(b.mode);
}

template <int Mode, bool Bilinear>
TexSpanFn PickTexTrans(int trans, bool bright) {
#define KIT_TEX(T)                                                                       \
  return bright ? (Bilinear ? TexSpanBilinear<Mode, T, true> : TexSpan<Mode, T, true>) \
                : (Bilinear ? TexSpanBilinear<Mode, T, false> : TexSpan<Mode, T, false>)
  switch (trans) {
    case kKeyBlack: KIT_TEX(kKeyBlack);
    case kKeyAndAlpha: KIT_TEX(kKeyAndAlpha);
    case kAlphaOnly: KIT_TEX(kAlphaOnly);
    default: KIT_TEX(kOpaque);
  }
#undef KIT_TEX
}

template <bool Bilinear>
TexSpanFn PickTex(int mode, int trans, bool bright) {
  switch (mode) {
    case DX_BLENDMODE_ALPHA: return PickTexTrans<DX_BLENDMODE_ALPHA, Bilinear>(trans, bright);
    case DX_BLENDMODE_ADD: return PickTexTrans<DX_BLENDMODE_ADD, Bilinear>(trans, bright);
    case DX_BLENDMODE_SUB: return PickTexTrans<DX_BLENDMODE_SUB, Bilinear>(trans, bright);
    case DX_BLENDMODE_MUL: return PickTexTrans<DX_BLENDMODE_MUL, Bilinear>(trans, bright);
    case DX_BLENDMODE_INVSRC: return PickTexTrans<DX_BLENDMODE_INVSRC, Bilinear>(trans, bright);
    case DX_BLENDMODE_MULA: return PickTexTrans<DX_BLENDMODE_MULA, Bilinear>(trans, bright);
    default: return PickTexTrans<DX_BLENDMODE_NOBLEND, Bilinear>(trans, bright);
  }
}

TexSpanFn TexFor(const Blend& b, int trans, bool bilinear) {
  if (g_cover) return b.mode == DX_BLENDMODE_NOBLEND && trans == kOpaque ? MarkTex : SkipTex;
  bool bright = b.br != 255 || b.bg != 255 || b.bb != 255;
  return bilinear ? PickTex<true>(b.mode, trans, bright) : PickTex<false>(b.mode, trans, bright);
}

int TransOf(const Graph& g, int trans_flag) {
  if (!trans_flag) return kOpaque;
  return g.image->has_alpha ? kKeyAndAlpha : kKeyBlack;
}

// The picture's palette, or for one of full colour its texels, as an
// unblended draw at `b`'s brightness writes them; null while that
// brightness is not yet worth making them for.
const std::uint32_t* LitColours(Image& image, const Blend& b) {
  const std::uint32_t key = 1u << 24 | static_cast<std::uint32_t>(b.br) << 16 |
                            static_cast<std::uint32_t>(b.bg) << 8 |
                            static_cast<std::uint32_t>(b.bb);
  const bool indexed = !image.indices.empty();
  const std::vector<std::uint32_t>& from = indexed ? image.palette : image.pixels;
  if (image.lit_for == key && image.lit.size() == from.size()) return image.lit.data();
  if (image.lit_last != key) {
    image.lit_last = key;
    image.lit_run = 0;
  }
  // Only the colours the texels name are made. A few are made at once (a
  // ground picture is drawn at a new brightness for each cell), a full
  // palette once two draws came at one brightness, and a picture's texels,
  // which pay back over more faces, once sixteen did.
  const size_t made =
      indexed ? std::min(from.size(), static_cast<size_t>(image.palette_used)) : from.size();
  // A very large picture keeps no lit copy of its texels: it would double the
  // picture's memory. Nor does one when memory runs short: it is only a help.
  constexpr size_t kMostLitTexels = size_t{1} << 20;
  if (!indexed && made > kMostLitTexels) return nullptr;
  if (++image.lit_run < (!indexed ? 16 : made <= 64 ? 1 : 2)) return nullptr;
  try {
    image.lit.resize(from.size());
  } catch (const std::bad_alloc&) {
    image.lit_run = 0;
    return nullptr;
  }
  BlendRun<DX_BLENDMODE_NOBLEND, kOpaque, true>(image.lit.data(), from.data(),
                                                static_cast<int>(made), b);
  for (size_t i = 0; i < made; ++i)
    if ((from[i] & 0xFFFFFFu) == 0) image.lit[i] = 0;
  image.lit_for = key;
  return image.lit.data();
}

// `trans` and `b` are the draw's: an unblended draw takes the lit colours
// (of a picture not drawn into). Otherwise only a large picture is read
// through its colour numbers: a small one stays in the cache as it is, and
// one look-up a texel is cheaper than two.
Texture TextureOf(const Graph& g, const Target& target, const Blend& b, int trans) {
  Image& image = *g.image;
  Texture t{image.pixels.data(), image.width, g.x, g.y, g.width, g.height};
  t.apart = &image != target.image && g_picture_shortcuts;
  if (t.apart && b.mode == DX_BLENDMODE_NOBLEND && (trans == kOpaque || trans == kKeyBlack) &&
      !image.drawn_into)
    t.lit = LitColours(image, b);
  if (g_picture_shortcuts && !image.indices.empty() &&
      (t.lit || static_cast<long long>(image.width) * image.height >= Image::kLargeTexels)) {
    t.indices = image.indices.data();
    t.palette = image.palette.data();
  }
  t.Ready();
  return t;
}

// ---- triangles ----

struct Vertex {
  double x, y, u, v;  // screen position (target coordinates) and texel position
};

// An edge with its endpoints ordered canonically, so an edge shared by two
// triangles gives the same x in both. Set up once per triangle; each row then
// does the same arithmetic, in the same order, as a fresh computation would.
struct Edge {
  double ax, ay, dx, dy;
  explicit Edge(Vertex a, Vertex b) {
    if (a.y > b.y || (a.y == b.y && a.x > b.x)) std::swap(a, b);
    ax = a.x;
    ay = a.y;
    dx = b.x - a.x;
    dy = b.y - a.y;
  }
  // x where the edge crosses the row centre y.
  double At(double y) const { return ax + dx * (y - ay) / dy; }
};

// std::ceil and std::floor to int without a library call; equal to them for
// every result an int holds.
inline int CeilToInt(double x) {
  const int i = static_cast<int>(x);
  return i + (static_cast<double>(i) < x ? 1 : 0);
}
// std::llround (half away from zero) without the library call: below 2^52
// the part after the point is exact; beyond, x is whole or not a number.
inline std::int64_t RoundToInt64(double x) {
  if (!(std::fabs(x) < 4503599627370496.0)) return std::llround(x);
  const auto whole = static_cast<std::int64_t>(x);  // toward zero
  const double part = x - static_cast<double>(whole);
  return whole + (part >= 0.5 ? 1 : (part <= -0.5 ? -1 : 0));
}
inline std::int64_t FloorToInt64(double x) {
  const auto i = static_cast<std::int64_t>(x);
  return i - (static_cast<double>(i) > x ? 1 : 0);
}

// What every row of one triangle needs, worked out once.
struct RowWalk {
  const Edge* e02;
  const Edge* e01;
  const Edge* e12;
  double split_y;  // rows above it take the edge p0-p1, the rest p1-p2
  bool long_on_left;
  double ox, oy, left_limit, right_limit;
  Vertex p0;
  double dudx, dudy, dvdx, dvdy;
  std::int64_t du, dv;  // texel steps a pixel, 16.16
};

#if defined(__x86_64__)
namespace avx2 {

// Edge::At for four rows.
__attribute__((target("avx2"))) inline __m256d At(const Edge& e, __m256d y) {
  return _mm256_add_pd(
      _mm256_set1_pd(e.ax),
      _mm256_div_pd(_mm256_mul_pd(_mm256_set1_pd(e.dx), _mm256_sub_pd(y, _mm256_set1_pd(e.ay))),
                    _mm256_set1_pd(e.dy)));
}

// The rows of a triangle four at a time, a row a lane, with the same
// arithmetic in the same order as the plain row loop (so the same pixels):
// the rows' set-up is a chain of divisions and roundings that one row at a
// time mostly waits on. A batch of rows is set up before any of its runs is
// drawn: the set-up keeps its constants in registers (a run's call would
// clobber them), and the rows' first texels, asked of memory as the set-up
// goes, arrive while it goes on (a small face's texels are seldom in the
// cache, and its rows are a few pixels each).
//
// `Lit` says the runs are unblended ones through the picture's lit colours
// (`TexSpan` would take `FetchLit` for each): 1 opaque and 2 keyed through
// the lit palette, 3 opaque and 4 keyed from the lit texels. They are drawn
// here, with no call and no set-up a run.
template <int Lit>
__attribute__((target("avx2"))) void WalkRows(const Target& t, const RowWalk& w, int row_first,
                                              int row_end, const Texture* tex,
                                              std::uint32_t colour, TexSpanFn tex_span,
                                              FlatSpanFn flat_span, const Blend& blend) {
  const __m256d lanes = _mm256_set_pd(3, 2, 1, 0);
  const __m256d half = _mm256_set1_pd(0.5), scale = _mm256_set1_pd(65536.0);
  const __m256d ox = _mm256_set1_pd(w.ox), oy = _mm256_set1_pd(w.oy);
  const __m256d left = _mm256_set1_pd(w.left_limit), right = _mm256_set1_pd(w.right_limit);
  const __m256d split = _mm256_set1_pd(w.split_y);
  const __m128i clip_x1 = _mm_set1_epi32(t.clip_x1), clip_x2 = _mm_set1_epi32(t.clip_x2);
  constexpr int kBatch = 32;
  alignas(16) std::int32_t first[kBatch], end[kBatch], at[4];
  alignas(32) double fu[kBatch], fv[kBatch];
  const std::uint8_t* const texel_indices = tex ? tex->index_origin : nullptr;
  const std::uint32_t* const texel_colours = tex ? tex->origin : nullptr;
  // The same for every run, held here so that what the runs' set-up makes of
  // them is made once: stores to the pixels could otherwise change them.
  const std::int64_t du = w.du, dv = w.dv;
  const int maxu = tex ? tex->maxu : 0, maxv = tex ? tex->maxv : 0;
  const int stride = tex ? tex->stride : 0;
  const std::uint32_t* const lit =
      Lit == 0 ? nullptr : (Lit <= 2 ? tex->lit : tex->lit_origin);
  for (int batch = row_first; batch < row_end; batch += kBatch) {
    const int rows = std::min(kBatch, row_end - batch);
    std::uint32_t live_rows = 0;
    for (int g = 0; g < rows; g += 4) {
      const __m256d y = _mm256_sub_pd(
          _mm256_add_pd(_mm256_add_pd(_mm256_set1_pd(batch + g), lanes), half), oy);
      const __m256d xa = At(*w.e02, y);
      const __m256d xb =
          _mm256_blendv_pd(At(*w.e12, y), At(*w.e01, y), _mm256_cmp_pd(y, split, _CMP_LT_OQ));
      const __m256d xl = w.long_on_left ? xa : xb, xr = w.long_on_left ? xb : xa;
      const __m256d l = _mm256_sub_pd(_mm256_add_pd(xl, ox), half);
      const __m256d r = _mm256_sub_pd(_mm256_add_pd(xr, ox), half);
      // Outside the clip or not a number: no span on that row.
      const __m256d inside =
          _mm256_and_pd(_mm256_cmp_pd(l, right, _CMP_LT_OQ), _mm256_cmp_pd(r, left, _CMP_GT_OQ));
      const __m256d from = _mm256_blendv_pd(left, l, _mm256_cmp_pd(l, left, _CMP_GT_OQ));
      const __m256d to = _mm256_blendv_pd(right, r, _mm256_cmp_pd(r, right, _CMP_LT_OQ));
      // Inside the clip both are small, so rounding up then converting is the
      // plain loop's CeilToInt.
      const __m128i f = _mm_max_epi32(
          _mm256_cvtpd_epi32(_mm256_round_pd(from, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC)),
          clip_x1);
      const __m128i e = _mm_min_epi32(
          _mm256_cvtpd_epi32(_mm256_round_pd(to, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC)),
          clip_x2);
      int live = _mm256_movemask_pd(inside) &
                 _mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(f, e)));
      if (rows - g < 4) live &= (1 << (rows - g)) - 1;
      if (!live) continue;
      live_rows |= static_cast<std::uint32_t>(live) << g;
      _mm_store_si128(reinterpret_cast<__m128i*>(first + g), f);
      _mm_store_si128(reinterpret_cast<__m128i*>(end + g), e);
      if (!tex) continue;
      const __m256d px = _mm256_sub_pd(_mm256_add_pd(_mm256_cvtepi32_pd(f), half), ox);
      const __m256d dx = _mm256_sub_pd(px, _mm256_set1_pd(w.p0.x));
      const __m256d dy = _mm256_sub_pd(y, _mm256_set1_pd(w.p0.y));
      const __m256d u = _mm256_add_pd(
          _mm256_add_pd(_mm256_set1_pd(w.p0.u), _mm256_mul_pd(_mm256_set1_pd(w.dudx), dx)),
          _mm256_mul_pd(_mm256_set1_pd(w.dudy), dy));
      const __m256d v = _mm256_add_pd(
          _mm256_add_pd(_mm256_set1_pd(w.p0.v), _mm256_mul_pd(_mm256_set1_pd(w.dvdx), dx)),
          _mm256_mul_pd(_mm256_set1_pd(w.dvdy), dy));
      _mm256_store_pd(fu + g, _mm256_mul_pd(u, scale));
      _mm256_store_pd(fv + g, _mm256_mul_pd(v, scale));
      const __m256d zero = _mm256_setzero_pd();
      const __m128i tu = _mm256_cvttpd_epi32(
          _mm256_min_pd(_mm256_max_pd(_mm256_floor_pd(u), zero), _mm256_set1_pd(tex->w - 1)));
      const __m128i tv = _mm256_cvttpd_epi32(
          _mm256_min_pd(_mm256_max_pd(_mm256_floor_pd(v), zero), _mm256_set1_pd(tex->h - 1)));
      _mm_store_si128(reinterpret_cast<__m128i*>(at),
                      _mm_add_epi32(_mm_mullo_epi32(tv, _mm_set1_epi32(tex->stride)), tu));
      for (int k = 0; k < 4; ++k) {
        if (!(live >> k & 1)) continue;
        if (texel_indices)
          _mm_prefetch(reinterpret_cast<const char*>(texel_indices + at[k]), _MM_HINT_T0);
        else
          _mm_prefetch(reinterpret_cast<const char*>(texel_colours + at[k]), _MM_HINT_T0);
      }
    }
    for (; live_rows; live_rows &= live_rows - 1) {
      const int k = std::countr_zero(live_rows);
      std::uint32_t* dst = t.image->Row(batch + k) + first[k];
      const int count = end[k] - first[k];
      if (!tex) {
        flat_span(dst, count, colour, blend);
        continue;
      }
      const std::int64_t u = FloorToInt64(fu[k]), v = FloorToInt64(fv[k]);
      if constexpr (Lit != 0) {
        if (Fits32(u, du, count) && Fits32(v, dv, count)) {
          g_pixels_drawn += static_cast<std::uint64_t>(count);
          FetchLitRun<Lit == 2 || Lit == 4, Lit <= 2>(dst, count, texel_indices, lit, stride, u,
                                                      v, du, dv, maxu, maxv);
          continue;
        }
      }
      tex_span(dst, count, *tex, u, v, w.du, w.dv, blend);
    }
  }
}

}  // namespace avx2
#endif

// Whether a triangle has no area: it fills no pixel.
inline bool NoArea(const Vertex& p0, const Vertex& p1, const Vertex& p2) {
  const double area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
  return std::fabs(area) < 1e-9;
}

// Whether a shape within these bounds (target coordinates) lies wholly above,
// below or beside the clip, so that no row a triangle of it walks would draw
// anything: every row's ends lie between the corners' x, give or take
// rounding far below the pixel of slack kept here. Not a number is never
// beside.
inline bool BesideClip(const Target& t, double min_x, double max_x, double min_y, double max_y) {
  const double ox = t.offset_x, oy = t.offset_y;
  if (max_y + oy - 0.5 <= t.clip_y1 - 1.0 || min_y + oy - 0.5 >= t.clip_y2) return true;
  min_x += ox - 0.5;
  max_x += ox - 0.5;
  constexpr double kExact = 1e12;  // rounding stays far below a pixel
  return min_x > -kExact && max_x < kExact &&
         (max_x < t.clip_x1 - 2.0 || min_x > t.clip_x2 + 1.0);
}

// Fills a triangle. With `tex` null it is flat in `colour`.
void RasterTriangle(const Target& t, Vertex p0, Vertex p1, Vertex p2, const Texture* tex,
                    std::uint32_t colour, TexSpanFn tex_span, FlatSpanFn flat_span,
                    const Blend& blend) {
  for (const Vertex* p : {&p0, &p1, &p2})
    if (!std::isfinite(p->x) || !std::isfinite(p->y)) return;
  if (NoArea(p0, p1, p2)) return;
  // Sort by y.
  if (p1.y < p0.y) std::swap(p0, p1);
  if (p2.y < p0.y) std::swap(p0, p2);
  if (p2.y < p1.y) std::swap(p1, p2);
  // Wholly beside the clip it would still walk every row it spans (faces of
  // models off to the side, each row two divisions).
  if (BesideClip(t, std::min({p0.x, p1.x, p2.x}), std::max({p0.x, p1.x, p2.x}), p0.y, p2.y))
    return;

  // Affine texture gradients.
  double dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
  if (tex) {
    double ax = p1.x - p0.x, ay = p1.y - p0.y, bx = p2.x - p0.x, by = p2.y - p0.y;
    double det = ax * by - bx * ay;
    double au = p1.u - p0.u, bu = p2.u - p0.u, av = p1.v - p0.v, bv = p2.v - p0.v;
    dudx = (au * by - bu * ay) / det;
    dudy = (bu * ax - au * bx) / det;
    dvdx = (av * by - bv * ay) / det;
    dvdy = (bv * ax - av * bx) / det;
  }
  const std::int64_t du = tex ? RoundToInt64(dudx * 65536.0) : 0;
  const std::int64_t dv = tex ? RoundToInt64(dvdx * 65536.0) : 0;

  // Target coordinates to image coordinates. Rows are clamped to the clip
  // while still in floating point, so a wild coordinate never overflows an int.
  const double ox = t.offset_x, oy = t.offset_y;
  const double low = static_cast<double>(t.clip_y1) - 1.0, high = t.clip_y2;
  const int row_first = std::max(CeilToInt(std::clamp(p0.y + oy - 0.5, low, high)), t.clip_y1);
  const int row_end = std::min(CeilToInt(std::clamp(p2.y + oy - 0.5, low, high)), t.clip_y2);
  // The long edge p0-p2 lies on the left when p1 is to its right.
  const bool long_on_left =
      (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y) > 0;
  const Edge e02(p0, p2), e01(p0, p1), e12(p1, p2);
  const double left_limit = static_cast<double>(t.clip_x1) - 1.0;
  const double right_limit = static_cast<double>(t.clip_x2);
#if defined(__x86_64__)
  if (g_have_avx2 && !g_plain_spans) {
    const RowWalk walk{&e02, &e01, &e12, p1.y, long_on_left, ox, oy, left_limit, right_limit,
                       p0,   dudx, dudy, dvdx, dvdy, du,   dv};
    const auto walk_rows = [&](auto lit) {
      avx2::WalkRows<decltype(lit)::value>(t, walk, row_first, row_end, tex, colour, tex_span,
                                           flat_span, blend);
    };
    // The runs `TexSpan` would send to `FetchLit`, whatever the brightness.
    const bool lit = tex && tex->lit && tex->wide && tex->apart;
    const bool keyed = tex_span == TexSpan<DX_BLENDMODE_NOBLEND, kKeyBlack, true> ||
                       tex_span == TexSpan<DX_BLENDMODE_NOBLEND, kKeyBlack, false>;
    const bool opaque = tex_span == TexSpan<DX_BLENDMODE_NOBLEND, kOpaque, true> ||
                        tex_span == TexSpan<DX_BLENDMODE_NOBLEND, kOpaque, false>;
    if (!lit || !(keyed || opaque))
      walk_rows(std::integral_constant<int, 0>{});
    else if (tex->index_origin)
      keyed ? walk_rows(std::integral_constant<int, 2>{})
            : walk_rows(std::integral_constant<int, 1>{});
    else
      keyed ? walk_rows(std::integral_constant<int, 4>{})
            : walk_rows(std::integral_constant<int, 3>{});
    return;
  }
#endif
  for (int row = row_first; row < row_end; ++row) {
    double y = row + 0.5 - oy;  // row centre in target coordinates
    double xa = e02.At(y);
    double xb = (y < p1.y) ? e01.At(y) : e12.At(y);
    double xl = long_on_left ? xa : xb;
    double xr = long_on_left ? xb : xa;
    const double l = xl + ox - 0.5, r = xr + ox - 0.5;
    // Wholly outside the clip, or not a number: nothing on this row.
    if (!(l < right_limit) || !(r > left_limit)) continue;
    int first = CeilToInt(l > left_limit ? l : left_limit);
    int end = CeilToInt(r < right_limit ? r : right_limit);
    first = std::max(first, t.clip_x1);
    end = std::min(end, t.clip_x2);
    if (first >= end) continue;
    std::uint32_t* dst = t.image->Row(row) + first;
    if (tex) {
      double px = first + 0.5 - ox;
      double u = p0.u + dudx * (px - p0.x) + dudy * (y - p0.y);
      double v = p0.v + dvdx * (px - p0.x) + dvdy * (y - p0.y);
      tex_span(dst, end - first, *tex, FloorToInt64(u * 65536.0), FloorToInt64(v * 65536.0), du,
               dv, blend);
    } else {
      flat_span(dst, end - first, colour, blend);
    }
  }
}

// Draws a picture onto a quadrilateral: corner k of `xy` takes the picture's
// top-left, top-right, bottom-right and bottom-left corners in turn.
void DrawQuadGraph(const Graph& g, const double xy[8], int trans_flag, bool mirror) {
  Target t = CurrentTarget();
  double w = g.width, h = g.height;
  double u0 = mirror ? w : 0, u1 = mirror ? 0 : w;
  Vertex c0{xy[0], xy[1], u0, 0}, c1{xy[2], xy[3], u1, 0}, c2{xy[4], xy[5], u1, h},
      c3{xy[6], xy[7], u0, h};
  // A face that fills no pixel is left before its set-up: seen edge-on, both
  // triangles have no area (far models have hundreds such), or it lies
  // wholly beside the clip.
  if (NoArea(c0, c1, c2) && NoArea(c0, c2, c3)) return;
  if (BesideClip(t, std::min({xy[0], xy[2], xy[4], xy[6]}), std::max({xy[0], xy[2], xy[4], xy[6]}),
                 std::min({xy[1], xy[3], xy[5], xy[7]}), std::max({xy[1], xy[3], xy[5], xy[7]})))
    return;
  Blend blend = CurrentBlend();
  const int trans = TransOf(g, trans_flag);
  Texture tex = TextureOf(g, t, blend, trans);
  TexSpanFn span = TexFor(blend, trans, g_state.bilinear);
  RasterTriangle(t, c0, c1, c2, &tex, 0, span, nullptr, blend);
  RasterTriangle(t, c0, c2, c3, &tex, 0, span, nullptr, blend);
}

// An axis-aligned, unscaled copy of a rectangle of a picture.
void BlitGraph(const Graph& g, int x, int y, int sx, int sy, int w, int h, int trans_flag,
               bool mirror) {
  Target t = CurrentTarget();
  Blend blend = CurrentBlend();
  const int trans = TransOf(g, trans_flag);
  Texture tex = TextureOf(g, t, blend, trans);
  TexSpanFn span = TexFor(blend, trans, false);
  int x0 = x + t.offset_x, y0 = y + t.offset_y;
  int first_x = std::max(x0, t.clip_x1), end_x = std::min(x0 + w, t.clip_x2);
  int first_y = std::max(y0, t.clip_y1), end_y = std::min(y0 + h, t.clip_y2);
  if (first_x >= end_x || first_y >= end_y) return;
  for (int row = first_y; row < end_y; ++row) {
    std::int64_t v = static_cast<std::int64_t>(sy + row - y0) << 16;
    std::int64_t u, du;
    if (mirror) {
      u = static_cast<std::int64_t>(sx + w - 1 - (first_x - x0)) << 16;
      du = -65536;
    } else {
      u = static_cast<std::int64_t>(sx + first_x - x0) << 16;
      du = 65536;
    }
    span(t.image->Row(row) + first_x, end_x - first_x, tex, u, v, du, 0, blend);
  }
}

void FillRect(int x1, int y1, int x2, int y2, std::uint32_t colour) {
  Target t = CurrentTarget();
  Blend blend = CurrentBlend();
  FlatSpanFn span = FlatFor(blend);
  int fx = std::max(x1 + t.offset_x, t.clip_x1), ex = std::min(x2 + t.offset_x, t.clip_x2);
  int fy = std::max(y1 + t.offset_y, t.clip_y1), ey = std::min(y2 + t.offset_y, t.clip_y2);
  if (fx >= ex || fy >= ey) return;
  for (int row = fy; row < ey; ++row) span(t.image->Row(row) + fx, ex - fx, colour, blend);
}

// The pixels of one line or circle: the target and the blend are looked up
// once, not for every pixel. Each pixel lands as FillRect would land it.
class Plotter {
 public:
  Plotter() : t_(CurrentTarget()), blend_(CurrentBlend()), span_(FlatFor(blend_)) {}
  void Plot(int x, int y, std::uint32_t colour) const {
    const std::int64_t px = std::int64_t{x} + t_.offset_x, py = std::int64_t{y} + t_.offset_y;
    if (px < t_.clip_x1 || px >= t_.clip_x2 || py < t_.clip_y1 || py >= t_.clip_y2) return;
    span_(t_.image->Row(static_cast<int>(py)) + px, 1, colour, blend_);
  }

 private:
  Target t_;
  Blend blend_;
  FlatSpanFn span_;
};

void PlotPixel(int x, int y, std::uint32_t colour) { Plotter().Plot(x, y, colour); }

std::uint32_t ColourOf(unsigned int c) { return 0xFF000000u | (c & 0xFFFFFFu); }

// Whether a w x h rectangle at (x, y) is not empty and lies wholly inside a
// limit_w x limit_h picture. In 64 bits, so that no sum of wild numbers wraps.
bool RectInside(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, int limit_w,
                int limit_h) {
  return x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= limit_w && y + h <= limit_h;
}

}  // namespace

HandleTable<Graph>& Graphs() { return g_graphs; }
DrawState& State() { return g_state; }

Target CurrentTarget() {
  if (g_state.target != DX_SCREEN_BACK) {
    if (Graph* g = g_graphs.Get(g_state.target)) {
      int x1 = std::clamp(g_state.clip_x1, 0, g->width) + g->x;
      int y1 = std::clamp(g_state.clip_y1, 0, g->height) + g->y;
      int x2 = std::clamp(g_state.clip_x2, 0, g->width) + g->x;
      int y2 = std::clamp(g_state.clip_y2, 0, g->height) + g->y;
      return Target{g->image.get(), g->x, g->y, x1, y1, x2, y2};
    }
    g_state.target = DX_SCREEN_BACK;
  }
  Image& back = BackBuffer();
  const int y1 = std::clamp(std::max(g_state.clip_y1, g_rows_top), 0, kScreenHeight);
  const int y2 = std::clamp(std::min(g_state.clip_y2, g_rows_bottom), y1, kScreenHeight);
  return Target{&back,
                0,
                0,
                std::clamp(g_state.clip_x1, 0, kScreenWidth),
                y1,
                std::clamp(g_state.clip_x2, 0, kScreenWidth),
                y2};
}

void DrawCoverageMask(int x, int y, int width, int height, const std::uint8_t* coverage, int pitch,
                      std::uint32_t colour_rgb) {
  if (!coverage || width <= 0 || height <= 0) return;
  Target t = CurrentTarget();
  Blend blend = CurrentBlend();
  TexSpanFn span = TexFor(blend, kAlphaOnly, false);
  // Kept between calls: a frame draws hundreds of glyphs.
  static std::vector<std::uint32_t> row_pixels;
  if (row_pixels.size() < static_cast<size_t>(width))
    row_pixels.resize(static_cast<size_t>(width));
  int x0 = x + t.offset_x, y0 = y + t.offset_y;
  int fx = std::max(x0, t.clip_x1), ex = std::min(x0 + width, t.clip_x2);
  if (fx >= ex) return;
  for (int r = 0; r < height; ++r) {
    int row = y0 + r;
    if (row < t.clip_y1 || row >= t.clip_y2) continue;
    const std::uint8_t* cov = coverage + static_cast<size_t>(r) * pitch;
    for (int i = 0; i < width; ++i)
      row_pixels[i] = (static_cast<std::uint32_t>(cov[i]) << 24) | (colour_rgb & 0xFFFFFFu);
    Texture tex{row_pixels.data(), width, 0, 0, width, 1};
    tex.apart = g_picture_shortcuts;  // the row is read in place, as an unscaled copy's
    tex.Ready();
    span(t.image->Row(row) + fx, ex - fx, tex, static_cast<std::int64_t>(fx - x0) << 16, 0, 65536,
         0, blend);
  }
}

}  // namespace kit::detail

std::uint64_t kit::test::PixelsDrawn() { return kit::detail::g_pixels_drawn; }
void kit::test::UsePlainSpans(bool plain) { kit::detail::g_plain_spans = plain; }
void kit::detail::UsePictureShortcuts(bool on) { kit::detail::g_picture_shortcuts = on; }

using namespace kit::detail;

// ---- screens ----

int SetDrawScreen(int screen) {
  LogCall(kDrawCalls, "SetDrawScreen", "%d", screen);
  if (screen != DX_SCREEN_BACK) {
    Graph* g = g_graphs.Get(screen);
    if (!g || !g->is_screen) return -1;
  }
  g_state.target = screen;
  Target t = CurrentTarget();
  g_state.clip_x1 = 0;
  g_state.clip_y1 = 0;
  g_state.clip_x2 = t.clip_x2 - t.offset_x;
  g_state.clip_y2 = t.clip_y2 - t.offset_y;
  if (screen != DX_SCREEN_BACK) {
    Graph* g = g_graphs.Get(screen);
    g_state.clip_x2 = g->width;
    g_state.clip_y2 = g->height;
  } else {
    g_state.clip_x2 = kScreenWidth;
    g_state.clip_y2 = kScreenHeight;
  }
  return 0;
}

static void ClearTarget() {
  Target t = CurrentTarget();
  if (g_cover) {
    if (g_state.target == DX_SCREEN_BACK)
      for (int row = 0; row < kScreenHeight; ++row) g_cover->Mark(t.image->Row(row), kScreenWidth);
    return;
  }
  int w = kScreenWidth, h = kScreenHeight;
  if (g_state.target != DX_SCREEN_BACK) {
    Graph* g = g_graphs.Get(g_state.target);
    w = g->width;
    h = g->height;
  }
  for (int row = 0; row < h; ++row)
    Fill(t.image->Row(t.offset_y + row) + t.offset_x, w, 0xFF000000u);
}

int ClsDrawScreen() {
  LogCall(kDrawCalls, "ClsDrawScreen", "%s", "");
  ClearTarget();
  return 0;
}

int ClearDrawScreen() {
  LogCall(kDrawCalls, "ClearDrawScreen", "%s", "");
  ClearTarget();
  return 0;
}

int SetDrawArea(int x1, int y1, int x2, int y2) {
  LogCall(kDrawCalls, "SetDrawArea", "%d %d %d %d", x1, y1, x2, y2);
  // A reversed rectangle names no area: refused, the area in force stays. An
  // area reaching past the target is clipped to it when drawing.
  if (x2 < x1 || y2 < y1) return -1;
  g_state.clip_x1 = x1;
  g_state.clip_y1 = y1;
  g_state.clip_x2 = x2;
  g_state.clip_y2 = y2;
  return 0;
}

// ---- drawing state ----

unsigned int GetColor(int red, int green, int blue) {
  return (static_cast<unsigned>(Clamp255(red)) << 16) |
         (static_cast<unsigned>(Clamp255(green)) << 8) | static_cast<unsigned>(Clamp255(blue));
}

int SetDrawBlendMode(int mode, int param) {
  LogCall(kDrawCalls, "SetDrawBlendMode", "%d %d", mode, param);
  g_state.blend_mode = mode;
  g_state.blend_param = Clamp255(param);
  return 0;
}

int SetDrawBright(int red, int green, int blue) {
  LogCall(kDrawCalls, "SetDrawBright", "%d %d %d", red, green, blue);
  g_state.bright_r = Clamp255(red);
  g_state.bright_g = Clamp255(green);
  g_state.bright_b = Clamp255(blue);
  return 0;
}

int SetDrawMode(int mode) {
  LogCall(kDrawCalls, "SetDrawMode", "%d", mode);
  g_state.bilinear = mode == DX_DRAWMODE_BILINEAR;
  return 0;
}

// ---- primitives ----

int DrawPixel(int x, int y, unsigned int colour) {
  LogCall(kDrawCalls, "DrawPixel", "%d %d %u", x, y, colour);
  PlotPixel(x, y, ColourOf(colour));
  return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned int colour, int fill) {
  LogCall(kDrawCalls, "DrawBox", "%d %d %d %d %u %d", x1, y1, x2, y2, colour, fill);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  std::uint32_t c = ColourOf(colour);
  if (fill) {
    FillRect(x1, y1, x2, y2, c);
  } else if (x2 > x1 && y2 > y1) {
    FillRect(x1, y1, x2, y1 + 1, c);
    if (y2 - 1 > y1) FillRect(x1, y2 - 1, x2, y2, c);
    FillRect(x1, y1 + 1, x1 + 1, y2 - 1, c);
    if (x2 - 1 > x1) FillRect(x2 - 1, y1 + 1, x2, y2 - 1, c);
  }
  return 0;
}

static void LineImpl(int x1, int y1, int x2, int y2, unsigned int colour, int thickness) {
  std::uint32_t c = ColourOf(colour);
  if (thickness > 1) {
    // A thick line is the rectangle round its centre line.
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    if (len == 0) return;
    double nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
    double cx1 = x1 + 0.5, cy1 = y1 + 0.5, cx2 = x2 + 0.5, cy2 = y2 + 0.5;
    Target t = CurrentTarget();
    Blend blend = CurrentBlend();
    FlatSpanFn span = FlatFor(blend);
    Vertex a{cx1 + nx, cy1 + ny, 0, 0}, b{cx2 + nx, cy2 + ny, 0, 0}, d{cx2 - nx, cy2 - ny, 0, 0},
        e{cx1 - nx, cy1 - ny, 0, 0};
    RasterTriangle(t, a, b, d, nullptr, c, nullptr, span, blend);
    RasterTriangle(t, a, d, e, nullptr, c, nullptr, span, blend);
    return;
  }
  // Bresenham, the end point left out.
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  const Plotter plot;
  while (!(x == x2 && y == y2)) {
    plot.Plot(x, y, c);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

int DrawLine(int x1, int y1, int x2, int y2, unsigned int colour, int thickness) {
  LogCall(kDrawCalls, "DrawLine", "%d %d %d %d %u %d", x1, y1, x2, y2, colour, thickness);
  LineImpl(x1, y1, x2, y2, colour, thickness);
  return 0;
}

int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, unsigned int colour, int fill) {
  LogCall(kDrawCalls, "DrawTriangle", "%d %d %d %d %d %d %u %d", x1, y1, x2, y2, x3, y3, colour,
          fill);
  if (!fill) {
    LineImpl(x1, y1, x2, y2, colour, 1);
    LineImpl(x2, y2, x3, y3, colour, 1);
    LineImpl(x3, y3, x1, y1, colour, 1);
    return 0;
  }
  Target t = CurrentTarget();
  Blend blend = CurrentBlend();
  RasterTriangle(t, Vertex{double(x1), double(y1), 0, 0}, Vertex{double(x2), double(y2), 0, 0},
                 Vertex{double(x3), double(y3), 0, 0}, nullptr, ColourOf(colour), nullptr,
                 FlatFor(blend), blend);
  return 0;
}

int DrawCircle(int x, int y, int r, unsigned int colour, int fill) {
  LogCall(kDrawCalls, "DrawCircle", "%d %d %d %u %d", x, y, r, colour, fill);
  if (r < 0) return -1;
  std::uint32_t c = ColourOf(colour);
  if (fill) {
    for (int dy = -r; dy <= r; ++dy) {
      int hw = static_cast<int>(std::sqrt(static_cast<double>(r) * r - static_cast<double>(dy) * dy));
      FillRect(x - hw, y + dy, x + hw + 1, y + dy + 1, c);
    }
    return 0;
  }
  // Midpoint circle, each pixel once.
  const Plotter plot;
  int px = r, py = 0, err = 1 - r;
  while (px >= py) {
    const int pts[8][2] = {{px, py}, {py, px}, {-py, px}, {-px, py},
                           {-px, -py}, {-py, -px}, {py, -px}, {px, -py}};
    for (int i = 0; i < 8; ++i) {
      bool dup = false;
      for (int j = 0; j < i; ++j)
        if (pts[j][0] == pts[i][0] && pts[j][1] == pts[i][1]) dup = true;
      if (!dup) plot.Plot(x + pts[i][0], y + pts[i][1], c);
    }
    ++py;
    if (err < 0) {
      err += 2 * py + 1;
    } else {
      --px;
      err += 2 * (py - px) + 1;
    }
  }
  return 0;
}

// ---- pictures ----

int DrawGraph(int x, int y, int handle, int trans) {
  LogCall(kDrawCalls, "DrawGraph", "%d %d %d %d", x, y, handle, trans);
  Graph* g = g_graphs.Get(handle);
  if (!g) return -1;
  BlitGraph(*g, x, y, 0, 0, g->width, g->height, trans, false);
  return 0;
}

int DrawTurnGraph(int x, int y, int handle, int trans) {
  LogCall(kDrawCalls, "DrawTurnGraph", "%d %d %d %d", x, y, handle, trans);
  Graph* g = g_graphs.Get(handle);
  if (!g) return -1;
  BlitGraph(*g, x, y, 0, 0, g->width, g->height, trans, true);
  return 0;
}

int DrawRectGraph(int dest_x, int dest_y, int src_x, int src_y, int width, int height, int handle,
                  int trans, int turn) {
  LogCall(kDrawCalls, "DrawRectGraph", "%d %d %d %d %d %d %d %d %d", dest_x, dest_y, src_x, src_y,
          width, height, handle, trans, turn);
  Graph* g = g_graphs.Get(handle);
  if (!g) return -1;
  if (!RectInside(src_x, src_y, width, height, g->width, g->height)) return -1;
  BlitGraph(*g, dest_x, dest_y, src_x, src_y, width, height, trans, turn != 0);
  return 0;
}

int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int trans) {
  LogCall(kDrawCalls, "DrawExtendGraph", "%d %d %d %d %d %d", x1, y1, x2, y2, handle, trans);
  Graph* g = g_graphs.Get(handle);
  if (!g) return -1;
  const double xy[8] = {double(x1), double(y1), double(x2), double(y1),
                        double(x2), double(y2), double(x1), double(y2)};
  DrawQuadGraph(*g, xy, trans, false);
  return 0;
}

static void DrawRotated(const Graph& g, double x, double y, double cx, double cy, double scale,
                        double angle, int trans, bool turn) {
  double c = std::cos(angle) * scale, s = std::sin(angle) * scale;
  double corners[4][2] = {{-cx, -cy}, {g.width - cx, -cy}, {g.width - cx, g.height - cy},
                          {-cx, g.height - cy}};
  double xy[8];
  for (int i = 0; i < 4; ++i) {
    xy[2 * i] = x + corners[i][0] * c - corners[i][1] * s;
    xy[2 * i + 1] = y + corners[i][0] * s + corners[i][1] * c;
  }
  DrawQuadGraph(g, xy, trans, turn);
}

int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int trans, int turn) {
  LogCall(kDrawCalls, "DrawRotaGraph", "%d %d %g %g %d %d %d", x, y, scale, angle, handle, trans,
          turn);
  Graph* g = g_graphs.Get(handle);
  if (!g) return -1;
  DrawRotated(*g, x, y, g->width / 2.0, g->height / 2.0, scale, angle, trans, turn != 0);
  return 0;
}

int DrawRotaGraph2(int x, int y, int centre_x, int centre_y, double scale, double angle,
                   int handle, int trans, int turn) {
  LogCall(kDrawCalls, "DrawRotaGraph2", "%d %d %d %d %g %g %d %d %d", x, y, centre_x, centre_y,
          scale, angle, handle, trans, turn);
  Graph* g = g_graphs.Get(handle);
  if (!g) return -1;
  DrawRotated(*g, x, y, centre_x, centre_y, scale, angle, trans, turn != 0);
  return 0;
}

int DrawModiGraph(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle,
                  int trans) {
  LogCall(kDrawCalls, "DrawModiGraph", "%d %d %d %d %d %d %d %d %d %d", x1, y1, x2, y2, x3, y3, x4,
          y4, handle, trans);
  Graph* g = g_graphs.Get(handle);
  if (!g) return -1;
  const double xy[8] = {double(x1), double(y1), double(x2), double(y2),
                        double(x3), double(y3), double(x4), double(y4)};
  DrawQuadGraph(*g, xy, trans, false);
  return 0;
}

int DrawModiGraphF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                   int handle, int trans) {
  LogCall(kDrawCalls, "DrawModiGraphF", "%g %g %g %g %g %g %g %g %d %d", x1, y1, x2, y2, x3, y3, x4,
          y4, handle, trans);
  Graph* g = g_graphs.Get(handle);
  if (!g) return -1;
  const double xy[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  DrawQuadGraph(*g, xy, trans, false);
  return 0;
}

// ---- picture handles ----

int LoadGraph(const char* file_name, int) {
  LogCall(kDrawCalls, "LoadGraph", "%s", file_name ? file_name : "");
  if (!file_name) return -1;
  std::optional<std::string> real = ResolvePath(file_name);
  if (!real) return -1;
  std::optional<Image> image = DecodeImageFile(*real);
  if (!image) return -1;
  Graph g;
  g.width = image->width;
  g.height = image->height;
  g.image = std::make_shared<Image>(std::move(*image));
  return g_graphs.Add(std::move(g));
}

int LoadDivGraph(const char* file_name, int all_num, int x_num, int y_num, int width, int height,
                 int* handles, int) {
  LogCall(kDrawCalls, "LoadDivGraph", "%s %d %d %d %d %d", file_name ? file_name : "", all_num,
          x_num, y_num, width, height);
  if (!file_name || !handles || all_num <= 0 || x_num <= 0 || y_num <= 0 || width <= 0 ||
      height <= 0)
    return -1;
  std::optional<std::string> real = ResolvePath(file_name);
  if (!real) return -1;
  std::optional<Image> image = DecodeImageFile(*real);
  if (!image) return -1;
  auto shared = std::make_shared<Image>(std::move(*image));
  for (int i = 0; i < all_num; ++i) {
    const std::int64_t cx = std::int64_t{i % x_num} * width, cy = std::int64_t{i / x_num} * height;
    if (i / x_num >= y_num || !RectInside(cx, cy, width, height, shared->width, shared->height)) {
      handles[i] = -1;
      continue;
    }
    handles[i] = g_graphs.Add(
        Graph{shared, static_cast<int>(cx), static_cast<int>(cy), width, height, false});
  }
  return 0;
}

int DerivationGraph(int src_x, int src_y, int width, int height, int src_handle) {
  Graph* src = g_graphs.Get(src_handle);
  if (!src || !RectInside(src_x, src_y, width, height, src->width, src->height)) return -1;
  Graph sub{src->image, src->x + src_x, src->y + src_y, width, height, false};
  return g_graphs.Add(std::move(sub));
}

int GetGraphSize(int handle, int* width, int* height) {
  Graph* g = g_graphs.Get(handle);
  if (!g) return -1;
  if (width) *width = g->width;
  if (height) *height = g->height;
  return 0;
}

int DeleteGraph(int handle, int) {
  if (!g_graphs.Remove(handle)) return -1;
  if (g_state.target == handle) SetDrawScreen(DX_SCREEN_BACK);
  return 0;
}

int InitGraph() {
  g_graphs.Clear();
  if (g_state.target != DX_SCREEN_BACK) SetDrawScreen(DX_SCREEN_BACK);
  return 0;
}

int MakeScreen(int width, int height, int) {
  LogCall(kDrawCalls, "MakeScreen", "%d %d", width, height);
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return -1;
  Graph g;
  g.image = std::make_shared<Image>(width, height);
  g.image->drawn_into = true;
  g.width = width;
  g.height = height;
  g.is_screen = true;
  return g_graphs.Add(std::move(g));
}

int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int handle, int) {
  LogCall(kDrawCalls, "GetDrawScreenGraph", "%d %d %d %d %d", x1, y1, x2, y2, handle);
  Graph* g = g_graphs.Get(handle);
  if (!g) return -1;
  if (g_cover) return 0;  // nothing is drawn while painting over is only looked at
  Target t = CurrentTarget();
  int target_w = kScreenWidth, target_h = kScreenHeight;
  if (g_state.target != DX_SCREEN_BACK) {
    const Graph* screen = g_graphs.Get(g_state.target);
    target_w = screen->width;
    target_h = screen->height;
  }
  // Only what was drawn can be copied: a reversed, empty or partly outside
  // rectangle is refused and the picture keeps what it holds.
  if (!RectInside(x1, y1, std::int64_t{x2} - x1, std::int64_t{y2} - y1, target_w, target_h))
    return -1;
  // A picture smaller than the rectangle takes its top-left part.
  const int w = std::min(x2 - x1, g->width), h = std::min(y2 - y1, g->height);
  // The colour numbers no longer tell the colours.
  g->image->indices.clear();
  g->image->palette.clear();
  g->image->lit.clear();
  g->image->lit_for = 0;
  // Copy through a buffer: the picture may be the target itself.
  std::vector<std::uint32_t> copy(static_cast<size_t>(w));
  for (int r = 0; r < h; ++r) {
    const std::uint32_t* src = t.image->Row(y1 + r + t.offset_y) + x1 + t.offset_x;
    std::copy(src, src + w, copy.begin());
    std::copy(copy.begin(), copy.end(), g->image->Row(g->y + r) + g->x);
  }
  return 0;
}

kit::ScreenRows kit::RowsPaintedOver(const std::function<void()>& draw) {
  auto record = std::make_unique<CoverRecord>();
  record->screen = BackBuffer().pixels.data();
  const DrawState state = g_state;
  const unsigned categories = g_log_categories;
  const int top = g_rows_top, bottom = g_rows_bottom;
  CoverRecord* const outer = g_cover;
  g_log_categories &= ~static_cast<unsigned>(kDrawCalls);
  g_rows_top = 0;
  g_rows_bottom = kScreenHeight;
  g_cover = record.get();
  draw();
  g_cover = outer;
  g_rows_top = top;
  g_rows_bottom = bottom;
  g_log_categories = categories;
  g_state = state;
  ScreenRows rows;
  for (int row = 0; row < kScreenHeight; ++row) rows[row] = record->Whole(row);
  return rows;
}

void kit::KeepToRows(int top, int bottom) {
  g_rows_top = std::clamp(top, 0, kScreenHeight);
  g_rows_bottom = std::clamp(bottom, g_rows_top, kScreenHeight);
}
