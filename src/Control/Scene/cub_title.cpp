/*
 * Runs the start menu: Init loads the picture and fonts, Draw paints from the cursor, and two
 * input handlers move the cursor or leave for a scene. Cursor ties them together, as it picks the
 * highlighted text and indexes the table of target scenes, so both handlers wrap it after a move.
 * Init has to come before input, because the handlers reach the director through Root.
 */
#include "Control/Scene/cub_title.h"

#include <cstring>
#include <string>

#include "Control/cub_input_bits.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

constexpr const char* kEntries[CubTitle_CL::kEntryCount] = {
    "GAME START", "REPLAY", "SPECIAL", "SCORE RECORDS", "CONFIGURATIONS",
};
// The scene each entry leads to, in cursor order.
constexpr std::int32_t kEntryStates[CubTitle_CL::kEntryCount] = {
    CubSceneState::MissionSelect, CubSceneState::Replay, CubSceneState::Special,
    CubSceneState::ScoreRecords, CubSceneState::Settings,
};
constexpr std::int32_t kStartSound = 28;


// Half of this width taken from 320 centres a line on x = 320.
int TextWidth(const char* text, int font) {
  return GetDrawStringWidthToHandle(text, static_cast<int>(std::strlen(text)), font);
}

}  // namespace

CubTitle_CL::~CubTitle_CL() {
  DeleteFonts();
  if (TitlePicture != -1) DeleteGraph(TitlePicture);
}

// Puts the handles back to -1, so Init can run again and no font is deleted twice.
void CubTitle_CL::DeleteFonts() {
  for (int* font : {&LargeFont, &SmallFont, &VersionFont}) {
    if (*font != -1) DeleteFontToHandle(*font);
    *font = -1;
  }
}

void CubTitle_CL::Init(CubSystemManager_CL* root) {
  Root = root;
  if (TitlePicture != -1) DeleteGraph(TitlePicture);
  TitlePicture = LoadGraphWithFallback("./Res/images/title.bmp");
  DeleteFonts();
  LargeFont = CreateFontToHandle(nullptr, 28, 9, DX_FONTTYPE_NORMAL);
  SmallFont = CreateFontToHandle(nullptr, 16, 9, DX_FONTTYPE_NORMAL);
  VersionFont = CreateFontToHandle(nullptr, 10, 4, DX_FONTTYPE_NORMAL);
  Cursor = 0;
  AnalogY = 0;
  FrameCounter = 0;
}

void CubTitle_CL::Draw() {
  if (TitlePicture != -1) {
    int width = 0, height = 0;
    GetGraphSize(TitlePicture, &width, &height);
    DrawGraph(320 - width / 2, 0, TitlePicture, 1);
  } else {
    // The picture gives the dark menu texts their light ground; without it
    // they would vanish into the black screen.
    DrawBox(170, 328, 470, 464, GetColor(170, 175, 185), 1);
  }

  const unsigned int grey = GetColor(50, 50, 50);
  const unsigned int white = GetColor(255, 255, 255);
  for (int i = 0; i < kEntryCount; ++i) {
    const char* text = kEntries[i];
    if (i == Cursor) {
      int x = 320 - TextWidth(text, LargeFont) / 2;
      int y = 336 + 25 * i;
      // Four grey copies, one pixel out on each diagonal, outline the white text, so they must be
      // drawn before it.
      DrawStringToHandle(x - 1, y - 1, text, grey, LargeFont);
      DrawStringToHandle(x + 1, y - 1, text, grey, LargeFont);
      DrawStringToHandle(x - 1, y + 1, text, grey, LargeFont);
      DrawStringToHandle(x + 1, y + 1, text, grey, LargeFont);
      DrawStringToHandle(x, y, text, white, LargeFont);
    } else {
      DrawStringToHandle(320 - TextWidth(text, SmallFont) / 2, 342 + 25 * i, text, grey,
                         SmallFont);
    }
  }

  DrawFormatStringToHandle(10, 466, white, VersionFont, "v%d.%d.%d", 1, 0, 5);
  const char* quit = "QUIT:ESC";
  DrawString(630 - GetDrawStringWidth(quit, static_cast<int>(std::strlen(quit))), 460, quit,
             GetColor(200, 200, 255));
}

void CubTitle_CL::OnKeysReleased(std::uint32_t word) {
  // Cancel drops the whole word: releasing it together with Decide starts nothing.
  if (word & CubInputBits::Cancel) return;
  if (word & CubInputBits::Decide) {
    CubGameDirector_CL& director = Root->Director;
    director.SetState(kEntryStates[Cursor]);
    // After SetState: entering the mission select re-initialises the sound manager.
    if (Cursor == 0) Root->SoundManager.PlaySe(kStartSound, 0, 255, -1);
    // Tested by position, so 3 must stay the index of the score records in both tables.
    if (Cursor == 3) director.Score.OpenFromTitle();
  }
  if (word & CubInputBits::Forward) {
    MoveCursor(-1);
    WrapCursor();
  }
  if (word & CubInputBits::Backward) {
    MoveCursor(1);
    WrapCursor();
  }
}

void CubTitle_CL::OnAnalogInput(std::int32_t, std::int32_t y, std::uint8_t) {
  AnalogY += y;
  // Motion adds up over calls until it reaches 100 either way. Steps of 60 and 50 give 110, which
  // moves one entry down; MoveCursor then clears the sum and the extra 10 is lost.
  if (AnalogY < -99)
    MoveCursor(-1);
  else if (AnalogY >= 100)
    MoveCursor(1);
  // A notch away from the user moves up, as the list reads.
  Cursor -= Root->Director.WheelNotches;
  WrapCursor();
}

void CubTitle_CL::MoveCursor(std::int32_t step) {
  Cursor += step;
  AnalogY = 0;
  FrameCounter = 0;
}

void CubTitle_CL::WrapCursor() {
  // Lands on the opposite end however far the cursor overshot: three wheel notches up from entry 0
  // give -3, which becomes 4.
  if (Cursor < 0)
    Cursor = kEntryCount - 1;
  else if (Cursor > kEntryCount - 1)
    Cursor = 0;
}
