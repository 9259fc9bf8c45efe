// The one place where the game makes sound: effects by id, voices, music.
//
// For now: the fields, the random numbers the constructor and a mission's
// start draw (the order of draws is part of every replay), and the entry
// points the director, the camera and the pause menu call.
#pragma once

#include <cstdint>

class CubSystemManager_CL;

class CubSoundManager_CL {
 public:
  static constexpr int kSoundCount = 113;
  static constexpr int kVoiceCount = 121;
  static constexpr int kRandomCount = 256;

  CubSoundManager_CL();
  virtual ~CubSoundManager_CL() = default;

  void Init(CubSystemManager_CL* owner);
  void Reset();
  void RedrawRandom();
  void PlaySe(std::int32_t id, std::int32_t pan, std::uint8_t volume, std::int32_t frequency);
  void StopAll() {}
  void StopAllButWind() {}
  void ClearMessages() {}
  void PlayMusic(const char* /*file*/, std::uint8_t /*loop*/) {}
  void StopMusic() {}

  CubSystemManager_CL* Owner = nullptr;
  std::uint32_t Tick = 0;
  std::int32_t RandomNumbers[kRandomCount] = {};
  std::uint8_t RandomIndex = 0;
  std::uint8_t RealSe = 0;
  std::uint8_t SeLevel = 6;
  std::uint8_t VoiceLevel = 6;
  std::uint8_t MusicLevel = 6;
  std::uint8_t SeMaster = 100;
  std::int32_t RadioHold = 0;
};
