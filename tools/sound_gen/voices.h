// Radio voices: espeak-ng speaks the words, a radio chain colours them; a
// voice without known words, or any voice when espeak-ng cannot run, becomes
// a short radio burst.
#pragma once

#include <string>
#include <string_view>

#include "Control/cub_mission_narration.h"
#include "tools/sound_gen/dsp.h"

namespace sg {

inline constexpr int kVoiceRate = 11025;  // the radio band ends at 3 kHz anyway

// Briefing narrations: "voice/na401.wav" to "voice/na411.wav" below ./Res/Sound/.
inline constexpr int kNarrationCount = kCubMissionNarrationCount;

class VoiceMaker {
 public:
  // `espeak` is the espeak-ng program; empty to make bursts only.
  VoiceMaker(std::string espeak, std::string temp_dir);

  // `file` is below ./Res/Sound/ ("voice/001a.wav", "edvoice/500.wav").
  Buf Make(std::string_view file);
  // The briefing narrator reading mission 1..kNarrationCount's objective, clean
  // of any radio colour; a soft hum when espeak-ng cannot run.
  Buf MakeNarration(int mission);

  int spoken() const { return spoken_; }
  int bursts() const { return bursts_; }
  bool espeak_failed() const { return espeak_failed_; }

 private:
  bool Speak(const std::string& voice, int speed, int pitch, const std::string& text, Buf* out);

  std::string espeak_;
  std::string temp_dir_;
  bool espeak_failed_ = false;
  int spoken_ = 0;
  int bursts_ = 0;
};

}  // namespace sg
