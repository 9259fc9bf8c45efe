// Start-up, the window, the message pump, time, random numbers, the call log
// and the test seams.
#include <algorithm>
#include <SDL.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <random>
#include <thread>

#include "kit/internal.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

namespace kit::detail {
namespace {

// Keeps the kit's run state in one object, reached through C(), and carries a frame through it.
// Drawing fills the back buffer; ScreenFlip copies that to the presented frame and, when there is
// a window, on to the screen through a streaming texture. ProcessMessage is the other half of the
// loop: it counts a pump, runs the test hook, then updates input and sound. Time comes either from
// the steady clock or from a virtual one that moves only when told to. The test seams at the end
// set and read this same state, so a headless run takes the same path without SDL video.
struct Core {
  // Chosen before DxLib_Init.
  bool headless = false;
  bool windowed = true;
  std::string title = "";
  bool initialised = false;

  // The window.
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  // Frames.
  Image back{kScreenWidth, kScreenHeight};
  Image presented{kScreenWidth, kScreenHeight};
  int flips = 0;

  // Time.
  bool virtual_clock = false;
  std::int64_t virtual_ms = 0;
  std::int64_t virtual_start_ms = 0;
  std::int64_t virtual_epoch = 0;  // seconds of the local date at virtual_start_ms
  std::chrono::steady_clock::time_point real_start = std::chrono::steady_clock::now();

  // Pumps and hooks.
  int pumps = 0;
  std::function<void(int)> pump_hook;

  // Call log (its categories are g_log_categories).
  std::vector<kit::test::CallEntry> log;

  std::mt19937 random{0};
};

// Built on first use, so real_start, and with it the zero of NowMs, dates from the first call.
Core& C() {
  static Core core;
  return core;
}

// Seconds since 1970 of a local date, for the virtual clock.
std::int64_t LocalEpoch(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0: January 2026 is stored as 126 and 0.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // A negative value makes mktime work out from the zone's rules whether daylight saving applies
  // on that date.
  t.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&t));
}

void DestroyWindow() {
  Core& c = C();
  // Texture, then renderer, then window: SDL frees a renderer's textures with it, so the reverse
  // order would hand SDL dead pointers.
  if (c.texture) SDL_DestroyTexture(c.texture);
  if (c.renderer) SDL_DestroyRenderer(c.renderer);
  if (c.window) SDL_DestroyWindow(c.window);
  // The nulls matter afterwards: PresentFrame, ApplyWindowMode and SetWindowTitle's guard all test
  // them to tell whether a window exists.
  c.texture = nullptr;
  c.renderer = nullptr;
  c.window = nullptr;
}

void ApplyWindowMode() {
  Core& c = C();
  // Before start-up only the flag is kept; DxLib_Init calls this again once the window exists.
  if (!c.window) return;
  SDL_SetWindowFullscreen(c.window, c.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

int InitialWindowScale(int usable_width, int usable_height) {
  constexpr int kTitleBarRoom = 48;
  // Both directions must fit at double size, the height with the title bar: 2 * kScreenHeight + 47
  // usable rows still give 1.
  return usable_width >= 2 * kScreenWidth && usable_height >= 2 * kScreenHeight + kTitleBarRoom
             ? 2
             : 1;
}

void PicturePointInWindow(int x, int y, int window_width, int window_height, int* wx, int* wy) {
  // The smaller ratio keeps the whole picture visible, and the spare room is split evenly. In a
  // window 2 * kScreenWidth by 3 * kScreenHeight the scale is 2, left is 0 and top is
  // kScreenHeight / 2, so point (10, 0) lands at (20, kScreenHeight / 2).
  const double scale = std::min(static_cast<double>(window_width) / kScreenWidth,
                                static_cast<double>(window_height) / kScreenHeight);
  const double left = (window_width - kScreenWidth * scale) / 2;
  const double top = (window_height - kScreenHeight * scale) / 2;
  *wx = static_cast<int>(left + x * scale);
  *wy = static_cast<int>(top + y * scale);
}

bool Headless() { return C().headless; }
Image& BackBuffer() { return C().back; }
Image& PresentedFrame() { return C().presented; }

void PresentFrame() {
  Core& c = C();
  // A copy, not a swap: the back buffer keeps its contents after a flip, and later drawing leaves
  // the presented frame alone.
  c.presented.pixels = c.back.pixels;
  ++c.flips;
  // Headless runs stop here, with the flip counted and the frame kept for the tests.
  if (!c.texture) return;
  // The pitch is in bytes, four to an ARGB pixel.
  SDL_UpdateTexture(c.texture, nullptr, c.back.pixels.data(), kScreenWidth * 4);
  SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
  // Clears the bars beside the letterboxed picture too, which the copy below does not cover.
  SDL_RenderClear(c.renderer);
  SDL_RenderCopy(c.renderer, c.texture, nullptr, nullptr);
  SDL_RenderPresent(c.renderer);
}

std::int64_t NowMs() {
  Core& c = C();
  if (c.virtual_clock) return c.virtual_ms;
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               c.real_start)
      .count();
}

void SleepMs(int ms) {
  Core& c = C();
  if (ms <= 0) return;
  // No real waiting under the virtual clock: the time asked for passes at once.
  if (c.virtual_clock) {
    c.virtual_ms += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

unsigned g_log_categories = 0;

void LogKeptCall(CallCategory category, const char* name, const char* format, ...) {
  Core& c = C();
  if (!(g_log_categories & category)) return;
  // Longer text is cut to 1023 characters and a terminator.
  char buf[1024];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  c.log.push_back({c.pumps, name, buf});
}

}  // namespace kit::detail

using namespace kit::detail;

// ---- window, start-up and the frame ----

int DxLib_Init() {
  Core& c = C();
  // A repeated call succeeds and leaves the frames, counters and draw state as they are.
  if (c.initialised) return 0;
  c.back = Image(kScreenWidth, kScreenHeight);
  c.presented = Image(kScreenWidth, kScreenHeight);
  c.flips = 0;
  c.pumps = 0;
  State() = DrawState{};
  if (!c.headless) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "cannot start the video system: %s\n", SDL_GetError());
      return -1;
    }
    std::string title_utf8 = kit::Cp932ToUtf8(c.title);
    // Preset to a single screen, so if SDL cannot report the display's bounds the scale comes out
    // as 1.
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = InitialWindowScale(usable.w, usable.h);
    // Resizable and maximisable: the renderer's logical size letterboxes the
    // picture into whatever the window becomes.
    c.window = SDL_CreateWindow(title_utf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kScreenWidth * scale, kScreenHeight * scale,
                                SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (c.window) SDL_SetWindowMinimumSize(c.window, kScreenWidth / 2, kScreenHeight / 2);
    if (c.window) c.renderer = SDL_CreateRenderer(c.window, -1, 0);
    if (c.renderer) {
      // SDL reads this hint when a texture is created, so it has to come before SDL_CreateTexture.
      SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
      SDL_RenderSetLogicalSize(c.renderer, kScreenWidth, kScreenHeight);
      c.texture = SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    }
    // One test covers all three steps, as the texture stays null when the window or the renderer
    // failed.
    if (!c.texture) {
      std::fprintf(stderr, "cannot open the game window: %s\n", SDL_GetError());
      DestroyWindow();
      SDL_Quit();
      return -1;
    }
    ApplyWindowMode();
  }
  InitInput(c.headless);
  InitText();
  InitSound(c.headless);
  c.initialised = true;
  return 0;
}

int DxLib_End() {
  Core& c = C();
  if (!c.initialised) return -1;
  ShutdownSound();
  // Drops every picture handle and points drawing back at the back buffer.
  InitGraph();
  ShutdownText();
  ShutdownInput();
  DestroyWindow();
  if (!c.headless) SDL_Quit();
  c.initialised = false;
  return 0;
}

int ProcessMessage() {
  Core& c = C();
  ++c.pumps;
  // Runs before input and sound are updated, so what the hook changes is in place for this same
  // pump. The first pump after DxLib_Init is number 1.
  if (c.pump_hook) c.pump_hook(c.pumps);
  PumpInput();
  UpdateSound();
  return CloseRequested() ? -1 : 0;
}

namespace kit {
bool WindowClosing() { return detail::CloseRequested(); }
}  // namespace kit

int SetMainWindowText(const char* text) {
  Core& c = C();
  // Kept in code page 932 and converted at each use; set before start-up, it becomes the new
  // window's title.
  c.title = text ? text : "";
  if (c.window) SDL_SetWindowTitle(c.window, kit::Cp932ToUtf8(c.title).c_str());
  return 0;
}

int SetOutApplicationLogValidFlag(int) { return 0; }

int SetGraphMode(int width, int height, int, int) {
  // The frame buffer is fixed at the game's size.
  return (width == kScreenWidth && height == kScreenHeight) ? 0 : -1;
}

int ChangeWindowMode(int windowed) {
  Core& c = C();
  c.windowed = windowed != 0;
  ApplyWindowMode();
  return 0;
}

int SetDXArchiveKeyString(const char*) { return 0; }

int ScreenFlip() {
  LogCall(kDrawCalls, "ScreenFlip", "%s", "");
  PresentFrame();
  return 0;
}

int GetScreenState(int* width, int* height, int* colour_bits) {
  if (width) *width = kScreenWidth;
  if (height) *height = kScreenHeight;
  if (colour_bits) *colour_bits = 32;
  return 0;
}

// ---- time and random ----

int GetNowCount(int) { return static_cast<int>(NowMs() & 0x7FFFFFFF); }

int WaitTimer(int milliseconds) {
  SleepMs(milliseconds);
  return 0;
}

long long GetNowUnixTime() {
  Core& c = C();
  // Whole seconds since the date was set: with a start of 5000 ms and a clock at 7500 ms, the
  // result is virtual_epoch + 2.
  if (c.virtual_clock) return c.virtual_epoch + (c.virtual_ms - c.virtual_start_ms) / 1000;
  return static_cast<long long>(std::time(nullptr));
}

int GetDateTime(DATEDATA* date) {
  if (!date) return -1;
  std::time_t t = static_cast<std::time_t>(GetNowUnixTime());
  std::tm local{};
  // The inverse of the mktime in LocalEpoch, so a date given to SetVirtualDate reads back as the
  // same local time.
  localtime_r(&t, &local);
  date->Year = local.tm_year + 1900;
  date->Mon = local.tm_mon + 1;
  date->Day = local.tm_mday;
  date->Hour = local.tm_hour;
  date->Min = local.tm_min;
  date->Sec = local.tm_sec;
  return 0;
}

int SRand(int seed) {
  C().random.seed(static_cast<std::uint32_t>(seed));
  return 0;
}

int GetRand(int max) {
  // One draw per call whatever the range, so the sequence of draws never
  // depends on the arguments; max <= 0 gives 0.
  std::uint32_t draw = C().random();
  if (max <= 0) return 0;
  // The result runs from 0 to max inclusive: GetRand(9) gives 0 to 9. Adding 1 in unsigned terms
  // keeps the largest int from overflowing.
  return static_cast<int>(draw % (static_cast<std::uint32_t>(max) + 1u));
}

// ---- test seams ----

namespace kit::test {

// Leaves the window, title, frames and the flip and pump counts alone; the frames and counts start
// afresh in the next DxLib_Init that does its work.
void Reset() {
  Core& c = C();
  c.headless = false;
  c.windowed = true;
  c.virtual_clock = false;
  c.virtual_ms = 0;
  c.pump_hook = nullptr;
  g_log_categories = 0;
  c.log.clear();
  c.random.seed(0);
  ResetInputForTests();
  ResetMissingFiles();
}

void SetHeadless(bool headless) { C().headless = headless; }

void UseVirtualClock(std::int64_t start_ms) {
  Core& c = C();
  c.virtual_clock = true;
  c.virtual_ms = start_ms;
  c.virtual_start_ms = start_ms;
  // A fixed date, noon on 1 January 2026 local time, so runs do not depend on the day they are
  // made.
  c.virtual_epoch = LocalEpoch(2026, 1, 1, 12, 0, 0);
}

void SetVirtualDate(int year, int month, int day, int hour, int minute, int second) {
  Core& c = C();
  // Ties the new date to the present instant without moving the millisecond clock, so intervals
  // being timed with NowMs are not disturbed.
  c.virtual_start_ms = c.virtual_ms;
  c.virtual_epoch = LocalEpoch(year, month, day, hour, minute, second);
}

void AdvanceClock(int ms) { C().virtual_ms += ms; }

void SetPumpHook(std::function<void(int)> hook) { C().pump_hook = std::move(hook); }
int PumpCount() { return C().pumps; }

namespace {
std::uint32_t Rgb(const Image& image, int x, int y) {
  // Outside the picture reads as 0, which a test cannot tell from black.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
  return image.Row(y)[x] & 0xFFFFFFu;
}
}  // namespace

std::uint32_t BackBufferPixel(int x, int y) { return Rgb(C().back, x, y); }
std::uint32_t PresentedPixel(int x, int y) { return Rgb(C().presented, x, y); }
std::uint32_t GraphPixel(int handle, int x, int y) {
  Graph* g = Graphs().Get(handle);
  // Checked against the handle's own size, as a piece cut from a sheet shares the sheet's image: x
  // past its width would otherwise read the neighbouring piece.
  if (!g || x < 0 || y < 0 || x >= g->width || y >= g->height) return 0;
  return Rgb(*g->image, g->x + x, g->y + y);
}
int FlipCount() { return C().flips; }
bool SavePresentedFrame(const std::string& png_path) { return WritePng(png_path, C().presented); }
bool SaveBackBuffer(const std::string& png_path) { return WritePng(png_path, C().back); }

// Switching off stops new entries but keeps those already logged, until ClearCallLog or Reset.
void EnableCallLog(bool on, unsigned categories) { g_log_categories = on ? categories : 0; }
const std::vector<CallEntry>& CallLog() { return C().log; }
void ClearCallLog() { C().log.clear(); }

bool IsSoundCall(const std::string& name) {
  static const char* const kSoundCalls[] = {
      "LoadSoundMem",         "DeleteSoundMem",      "InitSoundMem",      "PlaySoundMem",
      "StopSoundMem",         "CheckSoundMem",       "ChangeVolumeSoundMem", "SetPanSoundMem",
      "SetFrequencySoundMem", "SetSoundCurrentTime", "PlayMusic",         "StopMusic",
      "CheckMusic",           "SetVolumeMusic"};
  for (const char* s : kSoundCalls)
    if (name == s) return true;
  return false;
}

}  // namespace kit::test
