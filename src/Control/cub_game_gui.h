// The mission HUD: what the director, the camera, the scenes and the scene
// scripts ask of it.
#pragma once

#include <cstdint>
#include <string>

class CubGameGuiPlayer_CL;
class CubSystemManager_CL;

// Display width of a code page 932 text in half-width columns: a printable
// ASCII byte counts 1, a double-byte character 2. The count stops at the first
// byte that is neither (a double quote, a control byte, half-width katakana,
// a broken pair); null counts 0.
std::uint32_t CountTextColumns(const char* text);

class CubGameGui_CL {
 public:
  static constexpr int kPictureSlots = 36;
  static constexpr int kCaptionLines = 3;
  // Double-byte characters on one caption line. The finished HUD measures it
  // with its caption font; this is what a 12-pixel font gives in the 312-pixel box.
  static constexpr std::int32_t kCaptionLineChars = 26;
  static constexpr int kScreenWidth = 640;
  static constexpr int kScreenHeight = 480;

  struct PictureSlot {
    std::int32_t x = 0;
    std::uint8_t mirror = 0;
    std::uint8_t visible = 0;
  };

  CubGameGui_CL() = default;
  virtual ~CubGameGui_CL();
  CubGameGui_CL(const CubGameGui_CL&) = delete;
  CubGameGui_CL& operator=(const CubGameGui_CL&) = delete;

  void Load(CubSystemManager_CL* root);
  void Update();
  void DrawDlsMap() {}
  void Draw();
  void SetNextMessageMark(std::uint8_t on) { NextMessageMark = on; }
  void FlashPicture(std::int32_t slot, std::int32_t frames) {
    FlashSlot = slot;
    FlashFrames = frames;
  }

  // ---- what the scene scripts call ----
  void Show() { Visible = 1; }
  void Hide() { Visible = 0; }
  // Up to three lines, broken at the two characters '\' 'n' or when a line is
  // full; shown for frames + 1 frames, or by the text's length when frames <= 0.
  void SetCaption(const char* text, std::int32_t frames);
  // Slots outside 0..35 are ignored.
  void SetPicture(std::int32_t slot, std::int32_t x, bool visible, bool mirror);
  void SetResultFlag(bool on) { ResultFlag = on ? 1 : 0; }
  void SetEndFlag(bool on) { EndFlag = on ? 1 : 0; }

  // ---- the per-machine HUD ----
  // Takes the HUD over, deleting the one installed before.
  void SetPlayerHud(CubGameGuiPlayer_CL* hud);
  // Deletes the installed HUD and forgets it; nothing when there is none.
  void ReleasePlayerHud();

  CubSystemManager_CL* Root = nullptr;
  std::uint8_t ViewState = 0;
  // Set by the mission judges (5 for rain); the effect ground and weather read it.
  std::uint8_t Weather = 0;
  std::int32_t FlashSlot = 0;
  std::int32_t FlashFrames = 0;
  std::uint8_t NextMessageMark = 0;

  std::uint8_t Visible = 1;
  std::uint8_t ResultFlag = 0;  // nothing reads it
  std::uint8_t EndFlag = 0;     // nothing reads it
  std::int32_t Phase = 0;       // nothing reads it
  unsigned int ColorHudText = 0;  // what the machine HUDs draw with
  std::string CaptionLines[kCaptionLines];  // empty when unused
  std::int32_t CaptionTimer = 0;            // frames left; 0 = no caption
  PictureSlot PictureSlots[kPictureSlots];
  std::uint8_t FadeLevel = 0;        // black over the whole screen at this alpha
  std::uint8_t TransitionLevel = 0;  // 255 holds the frame, lower dissolves it
  int TransitionScreen = -1;         // the held frame, a 640 x 480 screen
  // What the player machine writes every frame.
  std::int32_t TargetId = 0;        // the unit under the sight, 0 none
  std::uint8_t MissileAlert = 0;    // a missile closes on the player
  std::uint8_t TargetInSight = 0;   // a unit lies under the sight
  std::uint8_t ObstacleTimer = 0;   // frames left of the obstacle notice
  CubGameGuiPlayer_CL* PlayerHud = nullptr;  // owned

 private:
  void ClearCaption();
};
