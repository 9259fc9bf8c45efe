// What the kit's own modules share. Not for the game.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/handle_table.h"
#include "kit/kit_test.h"

namespace kit::detail {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// ---- pictures ----

// Pixels are 0xAARRGGBB. Pictures without an alpha channel hold alpha 255.
struct Image {
  int width = 0;
  int height = 0;
  bool has_alpha = false;
  std::vector<std::uint32_t> pixels;

  // A picture of at most 256 colours also keeps each texel as its colour's
  // number: an unblended draw looks its texels up, already lit, in a table
  // of 256 (no brightness worked out a pixel), and the faces of a large
  // picture drawn small sample texels far apart, where a byte a texel misses
  // the cache a quarter as often. Empty when not kept; dropped by anything
  // that writes into the pixels.
  std::vector<std::uint8_t> indices;
  std::vector<std::uint32_t> palette;  // 256 colours when `indices` is kept
  int palette_used = 256;              // numbers below this one name every texel
  static constexpr long long kLargeTexels = 256 * 1024;
  // The palette (or, for a picture of full colour, every texel) as an
  // unblended draw at one brightness writes it, a black (keyed) colour as 0,
  // for `lit_for`'s brightness. Made once enough unblended draws in a row
  // came at one brightness (`lit_last` is the last one's, `lit_run` their
  // number): a picture drawn at a new brightness each time (ground cells,
  // shaded one by one) would remake it for every face.
  std::vector<std::uint32_t> lit;
  std::uint32_t lit_for = 0;
  std::uint32_t lit_last = 0;
  int lit_run = 0;
  // A drawing target: its texels change, so no lit copy of them is kept.
  bool drawn_into = false;

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0xFF000000u) {}
  std::uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
  const std::uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
};

// A graph handle: a rectangle of a shared picture. Sub-images keep the
// picture alive after their source handle is deleted.
struct Graph {
  std::shared_ptr<Image> image;
  int x = 0, y = 0, width = 0, height = 0;
  bool is_screen = false;  // made by MakeScreen: may be a drawing target
};

HandleTable<Graph>& Graphs();
// For tests: samples every picture the plain way, every texel through the
// fetch (no colour numbers, no row read in place).
void UsePictureShortcuts(bool on);

// Decodes a BMP, PNG or JPEG file (chosen by its first bytes). nullopt when
// the file cannot be read or decoded.
std::optional<Image> DecodeImageFile(const std::string& real_path);
std::optional<Image> DecodeImageMemory(const std::uint8_t* data, size_t size);

// Writes an image as an RGB PNG. false on failure.
bool WritePng(const std::string& path, const Image& image);

// ---- drawing state ----

struct DrawState {
  int blend_mode = 0;
  int blend_param = 255;
  int bright_r = 255, bright_g = 255, bright_b = 255;
  bool bilinear = false;
  int target = -2;  // DX_SCREEN_BACK or a screen handle
  int clip_x1 = 0, clip_y1 = 0, clip_x2 = kScreenWidth, clip_y2 = kScreenHeight;  // x2/y2 exclusive
};

DrawState& State();
Image& BackBuffer();
Image& PresentedFrame();  // the last frame shown by ScreenFlip
// The picture drawing goes to now, with the clip rectangle in its coordinates
// (a screen handle's own rectangle offsets included).
struct Target {
  Image* image;
  int offset_x, offset_y;  // where the target's (0, 0) lies in the image
  int clip_x1, clip_y1, clip_x2, clip_y2;  // in image coordinates, x2/y2 exclusive
};
Target CurrentTarget();

// Blends one 8-bit coverage mask in a flat colour at (x, y) of the current
// target, through the current blend mode and brightness. Used for glyphs.
void DrawCoverageMask(int x, int y, int width, int height, const std::uint8_t* coverage, int pitch,
                      std::uint32_t colour_rgb);

// ---- text ----
void InitText();
void ShutdownText();

// ---- sound ----
void InitSound(bool headless);
void ShutdownSound();
void UpdateSound();  // once per message pump: streams music, retires finished voices
// Decodes a WAV or Ogg Vorbis file held in memory (chosen by its first bytes),
// as LoadSoundMem does: the frames it holds, or -1 when it cannot be decoded.
std::int64_t DecodeSoundFrames(const std::uint8_t* data, size_t size);

// ---- input ----
void InitInput(bool headless);
void ShutdownInput();
// Drains the queued test events and SDL's into the input state. A key or
// button pressed since the previous pump reads as down until the next one.
void PumpInput();
bool CloseRequested();
// Text typed since the last call (code page 932), from the keyboard or the harness.
std::string TakeTypedText();
bool KeyDown(int code);
// The game's key code of an SDL scancode (0 when it has none).
int KeyCodeForScancode(int sdl_scancode);
void ResetInputForTests();

// ---- window ----
bool Headless();
void PresentFrame();

// ---- time ----
std::int64_t NowMs();
void SleepMs(int ms);

// ---- window ----
// The window opens at twice the picture's size where the display's usable
// area holds that and a title bar, else at the picture's size.
int InitialWindowScale(int usable_width, int usable_height);
// Where a point of the 640 x 480 picture lies in a window of that size: the
// picture is scaled to fit, aspect kept, and centred between black bars.
void PicturePointInWindow(int x, int y, int window_width, int window_height, int* wx, int* wy);

// ---- files ----
// Resolves a path as the game spells it ("./Res/x.bmp", "res\\x.bmp") to a real
// file under the working directory, each component matched case-insensitively.
// Absolute names and ".." are refused. Records a miss when `note_miss` is set.
std::optional<std::string> ResolvePath(std::string_view game_path, bool note_miss = true);
void ResetMissingFiles();

// ---- text conversion ----
// Decodes one character of code page 932 at text[i]; returns its Unicode code
// point (0xFFFD for a bad or cut sequence) and advances i by 1 or 2.
char32_t DecodeCp932(std::string_view text, size_t& i);

// ---- call log ----
using kit::test::CallCategory;
using kit::test::kDrawCalls;
using kit::test::kSoundCalls;
// The categories the call log keeps, none while it is off.
extern unsigned g_log_categories;
void LogKeptCall(CallCategory category, const char* name, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Tested where it is called: a frame makes thousands of draw calls, and the
// log is off but in tests.
template <class... Args>
inline void LogCall(CallCategory category, const char* name, const char* format, Args... args) {
  if (g_log_categories & category) LogKeptCall(category, name, format, args...);
}

}  // namespace kit::detail
