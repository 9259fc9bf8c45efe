// Seams for tests and the headless runner: headless mode, the virtual clock,
// scripted input, frame read-back and the call log. The game never calls these.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kit::test {

// Restores every seam to its default (windowed, real clock, no hooks, empty logs).
void Reset();

// Chosen before DxLib_Init: no window; sound through a silent device.
void SetHeadless(bool headless);

// Virtual clock: GetNowCount starts at `start_ms` and moves only through
// WaitTimer and AdvanceClock, so pacing waits pass at once. The local date is
// the given one plus the virtual time elapsed.
void UseVirtualClock(std::int64_t start_ms = 0);
void SetVirtualDate(int year, int month, int day, int hour, int minute, int second);
void AdvanceClock(int ms);

// Scripted input. Applied to the kit's input state at once; what the game reads
// follows from its next calls.
void SetKey(int code, bool down);
void MoveMouse(int dx, int dy);
void SetMouseButton(int mouse_input_bit, bool down);
void AddWheel(int notches);
// Key and button events as the window delivers them: queued, then handled at
// the next ProcessMessage by the code that handles the window's, so a down and
// an up queued together make a tap shorter than a frame.
void QueueKeyEvent(int code, bool down);
void QueueMouseButtonEvent(int mouse_input_bit, bool down);
void SetPadBit(int bit, bool down);
void SetSticks(int left_x, int left_y, int right_x, int right_y);
void TypeText(const std::string& cp932);
void RequestClose();
// Forgets a close request: the window of a finished run is not the next one's.
void ClearCloseRequest();

// Called at the start of every ProcessMessage with the pump number (1 for the first).
void SetPumpHook(std::function<void(int pump)> hook);
int PumpCount();

// Frame read-back, 0xRRGGBB.
std::uint32_t BackBufferPixel(int x, int y);
std::uint32_t PresentedPixel(int x, int y);
std::uint32_t GraphPixel(int handle, int x, int y);
int FlipCount();
// Pixels the drawing calls have visited since the kit started, for benchmarks.
std::uint64_t PixelsDrawn();
// Blends with the pixel-at-a-time loop even where the processor has AVX2.
void UsePlainSpans(bool plain);
bool SavePresentedFrame(const std::string& png_path);
bool SaveBackBuffer(const std::string& png_path);

// The call log: drawing, sound and music calls with their arguments.
struct CallEntry {
  int pass;          // the pump number when the call was made
  std::string name;  // the kit call
  std::string args;  // its arguments, space-separated
};
// What the log keeps. A long run that only wants the sound calls keeps only
// those: every pass draws hundreds of calls.
enum CallCategory : unsigned {
  kDrawCalls = 1u << 0,   // screens, pictures, drawing, text, the flip
  kSoundCalls = 1u << 1,  // sound effects and music
  kAllCalls = kDrawCalls | kSoundCalls,
};
void EnableCallLog(bool on, unsigned categories = kAllCalls);
const std::vector<CallEntry>& CallLog();
void ClearCallLog();
bool IsSoundCall(const std::string& name);

// Files the game asked for and did not find, each once, in order.
const std::vector<std::string>& MissingFiles();

// Sound state as the kit models it.
int SoundVolume(int handle);
int SoundPan(int handle);
int SoundFrequency(int handle);
std::string MusicFile();  // empty when no music plays
int MusicVolume();

}  // namespace kit::test
