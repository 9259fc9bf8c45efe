// The one place where the game makes sound: effects by id, radio voices, the
// music stream; positional requests that travel at the speed of sound; the
// radio message queue with its subtitles.
//
// The random numbers drawn by the constructor and at a mission's start are
// part of every replay: the order of draws must not change.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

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

// A positional request waiting for its sound to reach the listener.
struct CubSoundSlot {
  std::int32_t x = 0, y = 0, z = 0;
  std::int32_t sound = 0;
  std::uint32_t startTick = 0;
  std::int32_t sender = 0;
  std::int32_t frequency = -1;
  std::uint32_t audibleDistance = 0;
  std::uint16_t volume = 0;
  std::uint8_t mode = 0;
  std::uint8_t free = 1;
  std::uint8_t noDoppler = 0;
};

// A message waiting for the radio.
struct CubRadioNode {
  std::int32_t id = 0;
  std::int32_t sender = 0;
  std::int32_t bearing = 0;
  std::int32_t distance = 0;
  std::uint8_t cls = 0;
  CubRadioNode* next = nullptr;
};

// A message being spoken or waiting to be spoken, as voice ids.
struct CubVoiceSequence {
  static constexpr int kMaxVoices = 20;
  std::uint8_t voices[kMaxVoices] = {};
  std::uint8_t volume = 0;
  std::uint8_t priority = 0;
  std::int32_t bearing = 0;   // degrees, for the subtitle
  std::int32_t distance = 0;  // the band in metres, for the subtitle
  std::int32_t messageId = 0;
  std::uint32_t serial = 0;
  CubVoiceSequence* next = nullptr;
};

class CubSoundManager_CL {
 public:
  static constexpr int kSoundCount = 113;
  static constexpr int kVoiceCount = 121;
  static constexpr int kRandomCount = 256;
  static constexpr int kSlotCount = 2000;
  static constexpr int kSubtitleBytes = 255;
  // Sound moves this many world units per frame.
  static constexpr std::uint32_t kSoundSpeed = 2240;
  // Frames of silence before each message.
  static constexpr std::uint8_t kMessageGap = 6;

  CubSoundManager_CL();
  virtual ~CubSoundManager_CL();
  CubSoundManager_CL(const CubSoundManager_CL&) = delete;
  CubSoundManager_CL& operator=(const CubSoundManager_CL&) = delete;

  void Init(CubSystemManager_CL* owner);
  void Reset();
  void RedrawRandom();

  // ---- sound effects, voices, music ----
  void PlaySe(std::int32_t id, std::int32_t pan, std::uint8_t volume, std::int32_t frequency);
  void PlayLoopSe(std::int32_t id, std::int32_t pan, std::uint8_t volume, std::int32_t frequency);
  bool IsSePlaying(std::int32_t id) const;
  void StopSe(std::int32_t id);
  // For a handle the caller owns: no faint-request rule, no last volume.
  void PlayHandle(int handle, std::int32_t pan, std::uint8_t volume, std::int32_t frequency);
  void PlayVoice(std::int32_t id, std::uint8_t volume);
  void PlayMusic(const char* file, std::uint8_t loop);
  void SetMusicVolume(std::uint8_t volume);
  void StopMusic();
  void StopAll();
  void StopAllButWind();
  void ClearMessages();
  // A volume 0..255 at a level 0..9: 9 plays as asked, each step below
  // divides by 1.8, 0 is silence; anything else audible stays at least 1.
  static std::uint8_t ScaleVolume(std::uint32_t volume, std::uint8_t level);

  // ---- positional sound ----
  void PlaySeAt(const CubSoundRequest& request);
  // Sees every positional request as it is made, heard or not (tests).
  void SetRequestObserver(std::function<void(const CubSoundRequest&)> observer) {
    request_observer_ = std::move(observer);
  }
  void PlaySeImmediate(std::int32_t sound, const CubPose& source, std::uint32_t range,
                       std::uint32_t volume, std::int32_t frequency);
  void StopSeOf(std::int32_t sound, std::int32_t sender);
  void CancelDelayedOf(std::int32_t sender);
  void UpdateFrame();
  std::uint8_t DistanceFade(std::uint32_t distance, std::uint32_t range) const;
  std::uint8_t DistanceVolume(std::uint32_t distance, std::uint32_t range,
                              std::uint32_t volume) const;

  // ---- radio ----
  void QueueRadioMessage(std::int32_t id, std::int32_t sender, std::int32_t bearing,
                         std::int32_t distance);
  void StartRadioMessage(std::int32_t id, std::int32_t sender, std::int32_t bearing,
                         std::int32_t distance, std::uint8_t cls);
  void QueueVoiceSequence(const std::uint8_t* voices, std::int32_t id, std::int32_t bearing,
                          std::int32_t distance, std::uint8_t priority, std::uint32_t serial);
  // Formats into a buffer of kSubtitleBytes bytes; "" for an unknown id.
  static void GetRadioSubtitle(std::int32_t id, std::int32_t bearing, std::int32_t distance,
                               char* text);

  // ---- fields, in the order of the record ----
  CubSystemManager_CL* Owner = nullptr;
  std::uint32_t Tick = 0;
  int SoundHandles[kSoundCount];
  std::uint8_t LastVolumes[kSoundCount] = {};
  std::int32_t LoopOwners[kSoundCount] = {};
  std::uint32_t LoopRefreshTicks[kSoundCount] = {};
  CubSoundSlot Slots[kSlotCount];
  std::uint32_t UsedSlots = 0;
  int VoiceHandles[kVoiceCount];
  CubVoiceSequence* VoiceHead = nullptr;
  std::uint8_t VoicePosition = 0;
  std::uint8_t GapCountdown = kMessageGap;
  std::uint32_t MessageSerial = 0;
  CubRadioNode* RadioHead = nullptr;
  std::uint32_t SlotCursor = 0;
  std::int32_t RandomNumbers[kRandomCount] = {};
  std::uint8_t RandomIndex = 0;
  std::uint8_t RealSe = 0;
  std::uint8_t SeLevel = 6;
  std::uint8_t VoiceLevel = 6;
  std::uint8_t MusicLevel = 6;
  std::uint8_t SeMaster = 100;
  std::int32_t RadioHold = 0;

 private:
  void FreeSlot(CubSoundSlot& slot);
  void FreeAllSlots();
  // Stops every effect (but the wind when asked) and forgets its last start.
  void StopEffects(bool keep_wind);
  void StopVoices();
  void FreeQueues();
  void UpdateVoices();
  bool IsVoicePlaying(std::int32_t id) const;
  void CameraPose(CubPose* position, CubAngles* angles) const;
  // Where the listener stands for the direction cone.
  CubPose ListeningPoint(const CubPose& camera) const;
  CubRadioNode* NewRadioNode(std::int32_t id, std::int32_t sender, std::int32_t bearing,
                             std::int32_t distance);
  void ShowSubtitle(const char* text);

  std::function<void(const CubSoundRequest&)> request_observer_;
};
