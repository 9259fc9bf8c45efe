// The mission HUD: what the director, the camera and the scenes ask of it.
#pragma once

#include <cstdint>

class CubSystemManager_CL;

class CubGameGui_CL {
 public:
  CubGameGui_CL() = default;
  virtual ~CubGameGui_CL() = default;

  void Load(CubSystemManager_CL* root) {
    Root = root;
    ViewState = 0;
    FlashSlot = 0;
    FlashFrames = 0;
    NextMessageMark = 0;
  }
  void Update() {
    if (FlashFrames > 0) --FlashFrames;
  }
  void DrawDlsMap() {}
  void Draw() {}
  void SetNextMessageMark(std::uint8_t on) { NextMessageMark = on; }
  void FlashPicture(std::int32_t slot, std::int32_t frames) {
    FlashSlot = slot;
    FlashFrames = frames;
  }

  CubSystemManager_CL* Root = nullptr;
  std::uint8_t ViewState = 0;
  std::int32_t FlashSlot = 0;
  std::int32_t FlashFrames = 0;
  std::uint8_t NextMessageMark = 0;
};
