// The title screen: the title picture, the five-entry main menu, the version
// and the quit hint. Decide on an entry leaves for its scene.
#pragma once

#include <cstdint>

class CubSystemManager_CL;

class CubTitle_CL {
 public:
  static constexpr std::int32_t kEntryCount = 5;

  CubTitle_CL() = default;
  virtual ~CubTitle_CL();
  CubTitle_CL(const CubTitle_CL&) = delete;
  CubTitle_CL& operator=(const CubTitle_CL&) = delete;

  // Reloads the picture and the fonts and puts the cursor on the first entry.
  void Init(CubSystemManager_CL* root);
  void Update() { ++FrameCounter; }
  void Draw();
  void OnKeysReleased(std::uint32_t word);
  void OnAnalogInput(std::int32_t x, std::int32_t y, std::uint8_t flags);

  CubSystemManager_CL* Root = nullptr;
  int TitlePicture = -1;
  std::uint32_t FrameCounter = 0;
  std::int32_t Cursor = 0;   // 0..4
  std::int32_t AnalogY = 0;  // summed vertical motion
  int LargeFont = -1;
  int SmallFont = -1;
  int VersionFont = -1;

 private:
  void MoveCursor(std::int32_t step);
  void WrapCursor();
  void DeleteFonts();
};
