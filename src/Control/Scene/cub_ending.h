// The ending (scene 7): over the closing scenario's 3-D picture, seven fading
// captions, the credits of the machine flown, a climbing roll, a fade, the
// closing picture, then the title. Escape skips ahead.
#pragma once

#include <cstdint>

#include "Control/Sound/cub_sound_files.h"

class CubSystemManager_CL;

class CubEnding_CL {
 public:
  static constexpr int kTelops = 7;
  static constexpr int kCreditPictures = 9;
  static constexpr int kVoices = kCubEndingVoiceFileCount;
  // The timeline, in frames since Init.
  static constexpr std::uint32_t kCreditStart = 3896;
  static constexpr std::uint32_t kCreditPeriod = 290;
  static constexpr std::uint32_t kRollEnd = 6595;
  static constexpr std::uint32_t kFadeStart = 6536;
  static constexpr std::uint32_t kFadeFull = 6597;
  static constexpr std::uint32_t kEndPictureStart = 6611;
  static constexpr std::uint32_t kTitle = 6686;
  static constexpr std::int32_t kCreditScenario = 90010;

  CubEnding_CL() = default;
  virtual ~CubEnding_CL();
  CubEnding_CL(const CubEnding_CL&) = delete;
  CubEnding_CL& operator=(const CubEnding_CL&) = delete;

  void Init(CubSystemManager_CL* root);
  void Update();
  void Draw();
  void Skip();

  // The voice slot EDSE names by its number, or -1 for any other number.
  static int VoiceSlot(std::int32_t number);
  // The letter of the credit set loaded by Init ('a'..'d'), or 0 for none.
  char CreditSet() const { return credit_set_; }
  int CreditPictureCount() const;

  CubSystemManager_CL* Root = nullptr;
  std::uint32_t FrameCount = 0;
  int Telops[kTelops] = {-1, -1, -1, -1, -1, -1, -1};
  int RollPicture = -1;
  int EndPicture = -1;
  int CreditPictures[kCreditPictures] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::int32_t TelopPause = 0;
  std::int32_t TelopIndex = 0;
  std::int32_t TelopDuration = 0;
  std::int32_t TelopFrame = 0;
  std::int32_t TelopHeight = 0;
  std::int32_t RollY = 0;
  std::int32_t RollHeight = 0;
  int Voices[kVoices] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

 private:
  void StopVoices();

  char credit_set_ = 0;
};
