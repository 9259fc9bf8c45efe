// The mission briefing: the map with the rising narration and its voice,
// then the 3-D map whose routes are drawn against a clock the player can run
// back and forth; decide starts the mission, cancel goes back to the select.
#pragma once

#include <cstdint>

#include "Control/cub_common_calc.h"
#include "Object/Concreate/briefing/cub_briefing_arrow.h"

class CubSystemManager_CL;

class CubBriefing_CL {
 public:
  CubBriefing_CL() = default;
  virtual ~CubBriefing_CL();
  // Owns picture, screen and sound handles.
  CubBriefing_CL(const CubBriefing_CL&) = delete;
  CubBriefing_CL& operator=(const CubBriefing_CL&) = delete;

  void Init(CubSystemManager_CL* root);
  void Update();
  void DrawRouteArrows();
  void Draw();
  void OnKeysPressed(std::uint32_t word);
  void OnKeysHeld(std::uint32_t word);
  void OnKeysReleased(std::uint32_t word);

  // The volume a voice of nominal volume v gets at the voice level.
  static int VoiceVolume(int v, std::uint8_t level);

  CubSystemManager_CL* Root = nullptr;
  std::uint32_t MapTime = 0;
  std::uint32_t FrameCount = 0;
  std::int32_t FadeOut = 0;
  std::uint8_t RepeatCounter = 0;
  std::uint8_t MusicState = 0;  // 0 waiting, 30..2 raising, 1 done
  std::int32_t WorkScreen = -1;
  std::int32_t MapPicture = -1;
  std::int32_t MapFadePicture = -1;
  std::int32_t MissionWindow = -1;
  std::int32_t StartWindow = -1;
  std::int32_t Compass = -1;
  std::int32_t ExplanationText = -1;
  std::int32_t ScrollUpMark = -1;
  std::int32_t ScrollDownMark = -1;
  std::int32_t NarrationVoice = -1;
  std::int32_t NarrationPicture = -1;
  std::int32_t NarrationOffset = -30;
  std::int32_t TextScroll = 0;
  std::int32_t TextScrollLimit = 0;
  std::int32_t ZoomIn = 0;
  CubCommonCalc_CL Loader;
  std::uint8_t MapPage = 0;
  std::uint8_t FollowHeading = 0;

 private:
  void Release();
  CubBriefingArrow_CL::LabelSpace LabelSpace() const;
};
