// A root object whose sound manager holds a real handle for every effect and
// voice: each file is a short silent WAV in the temporary game folder. The
// kit's clock is virtual, so a sound plays until the test moves the clock on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Control/Sound/cub_sound_files.h"
#include "tests/game/game_fixture.h"

inline constexpr int kTestWavRate = 22050;
inline constexpr int kTestWavMs = 100;

// RIFF PCM, 8-bit mono, silent.
inline std::string SilentWav(int ms, int rate) {
  const std::uint32_t samples = static_cast<std::uint32_t>(rate) * static_cast<std::uint32_t>(ms) / 1000;
  std::string b;
  auto u32 = [&b](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&b](std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
  };
  b += "RIFF";
  u32(36 + samples);
  b += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate));
  u16(1);
  u16(8);
  b += "data";
  u32(samples);
  b.append(samples, static_cast<char>(0x80));
  return b;
}

class SoundFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    const std::string wav = SilentWav(kTestWavMs, kTestWavRate);
    for (const char* file : kCubSoundEffectFiles) dir_->WriteFile(file, wav);
    for (const char* file : kCubVoiceFiles) dir_->WriteFile(file, wav);
    // The sound manager loads its files when the root object is built.
    root_.reset();
    root_ = std::make_unique<CubSystemManager_CL>();
    root_->Reset();
    kit::test::EnableCallLog(true);
    kit::test::ClearCallLog();
  }

  CubSoundManager_CL& sound() { return root().SoundManager; }
  int Se(int id) { return sound().SoundHandles[id]; }
  int Voice(int id) { return sound().VoiceHandles[id]; }
  static bool Playing(int handle) { return CheckSoundMem(handle) == 1; }
  // Lets every sound started so far run out.
  static void LetSoundsEnd() { kit::test::AdvanceClock(kTestWavMs + 1); }

  // The argument lists of one kit call, in order.
  static std::vector<std::string> Calls(const std::string& name) {
    std::vector<std::string> out;
    for (const kit::test::CallEntry& e : kit::test::CallLog())
      if (e.name == name) out.push_back(e.args);
    return out;
  }
  // How often a sound handle was started since the log was last cleared.
  static int Starts(int handle) {
    int n = 0;
    for (const std::string& args : Calls("PlaySoundMem"))
      if (args.rfind(std::to_string(handle) + " ", 0) == 0) ++n;
    return n;
  }
};
