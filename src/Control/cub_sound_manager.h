// The one place where the game makes sound: effects by id, voices, music.
//
// For now: the fields, the random numbers the constructor and a mission's
// start draw (the order of draws is part of every replay), and the entry
// points the director, the camera and the pause menu call.
#pragma once

#include <cstdint>

#include "Object/cub_types.h"

class CubSystemManager_CL;

// A sound made by something in the world: where it is, how it moves, how far
// it carries. 27 words, passed whole to PlaySeAt.
struct CubSoundRequest {
  std::int32_t sound = 0;
  std::uint32_t mode = 0;  // 0 one-shot, 1 loop, 2 stop, 3 final stop
  CubPose source;
  CubAngles angles;
  CubPose velocity;  // x, y, z per frame in the source's own axes
  std::int32_t coneOffset = 0;
  std::int32_t coneHalfAngle = 0;  // 36000 or more: all round
  std::uint32_t audibleDistance = 0;
  std::int32_t sender = 0;  // object id, 0 for none
  std::uint32_t force = 0;  // 1: always the delayed path
  std::uint32_t volume = 0;
  std::uint32_t noDoppler = 0;
  std::int32_t frequency = -1;  // -1: the file's rate
};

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
  // Positional sound; plays nothing until the delayed slots exist.
  void PlaySeAt(const CubSoundRequest& /*request*/) {}
  void UpdateFrame() { ++Tick; }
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
