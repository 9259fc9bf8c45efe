// The settings screen: the cursor, the value steps, the key capture and the
// page of CubSettings_CL. The store and the file are in cub_settings.cpp.
#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "Control/Scene/cub_settings.h"
#include "Control/cub_input_bits.h"
#include "Control/Scene/cub_key_name_table.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

// Bit 9 of ClearedMask, counting from bit 0; StartUpRowsShown tests it before rows 10-12 are drawn
// or reached by the cursor.
constexpr std::uint32_t kMissionTenCleared = 0x200;
constexpr std::int32_t kSampleSound = 28;
// Half of the -1000 to 1000 that the pad's stick calls report, so a stick resting slightly off
// centre is not taken as an input.
constexpr std::int32_t kStickThreshold = 500;

// Indexed by cursor row, so the order here must follow the row numbers that ChangeValue and
// kKeyLineTexts use. A row added in the middle shifts the help of the rows below it.
constexpr const char* kHelp[CubSettings_CL::kRows] = {
    "HELP : 上下の視点移動の操作を反転するか否かを設定します",
    "HELP : 左右の視点移動の操作を反転するか否かを設定します",
    "HELP : ゲームパッドの右アナログキーの入力を、上下と左右で入替えます",
    "HELP : マウスやゲームパッドのアナログキー操作の反応速度を設定します",
    "HELP : DLS画面でのマウスやゲームパッドの反応速度を設定します",
    "HELP : 画面をフルスクリーンで表示するか否かを設定します",
    "HELP : REALでは距離に応じてSEが遅延して再生されます",
    "HELP : 効果音の再生音量を設定します",
    "HELP : 音声の再生音量を設定します",
    "HELP : ＢＧＭの再生音量を設定します",
    "HELP : ブートデモの再生ON/OFFを設定します",
    "HELP : ブートデモのヒント表示のON/OFFを設定します",
    "HELP : ブートデモの透過照明の色を設定します",
    "HELP : 12式の地上走行中の翼の開閉状態を設定します",
    "HELP : 移動の操作タイプを設定します",
    "HELP : FPS風操作時（キーで移動）の前進操作のキーを設定します",
    "HELP : FPS風操作時（キーで移動）の後退操作のキーを設定します",
    "HELP : FPS風操作時（キーで移動）の左移動操作のキーを設定します",
    "HELP : FPS風操作時（キーで移動）の右移動操作のキーを設定します",
    "HELP : 従来型操作のギアアップ操作のキーを設定します",
    "HELP : 従来型操作のギアダウン操作のキーを設定します",
    "HELP : 従来型操作にて旋回操作と左右移動を切替えるためのキーを設定します",
    "HELP : 従来型操作のギアアップ操作のキーを設定します",
    "HELP : 従来型操作のギアダウン操作のキーを設定します",
    "HELP : 左移動操作のキーを設定します",
    "HELP : 右移動操作のキーを設定します",
    "HELP : ジャンプ中の前後移動をギア状態に従うか、ギア押下中だけ移動か設定",
    "HELP : 旋回（視点移動）の操作タイプを設定します",
    "HELP : キー操作で旋回する場合の、ピッチアップ操作キーを設定します",
    "HELP : キー操作で旋回する場合の、ピッチダウン操作キーを設定します",
    "HELP : キー操作で旋回する場合の、左旋回操作キーを設定します",
    "HELP : キー操作で旋回する場合の、右旋回操作キーを設定します",
    "HELP : 上半身旋回の操作タイプを設定します",
    "HELP : 旋回操作と上半身旋回を切替えるためのキーを設定します",
    "HELP : 射撃操作のキーを設定します",
    "HELP : 武器選択の操作タイプを設定します",
    "HELP : キー操作で循環切替をする場合のキーを設定します",
    "HELP : GUNを選択する場合のショートカットキーを設定します",
    "HELP : MGを選択する場合のショートカットキーを設定します",
    "HELP : RPを選択する場合のショートカットキーを設定します",
    "HELP : ATMを選択する場合のショートカットキーを設定します",
    "HELP : RADARを選択する場合のショートカットキーを設定します",
    "HELP : ジャンプ操作のキーを設定します",
    "HELP : 赤外線暗視装置の切替キーを設定します",
    "HELP : ズームの操作タイプを設定します",
    "HELP : キー操作でズーム切替する場合のキーを設定します",
    "HELP : ステアポイント（選択中のウェイポイント）の切替キーを設定します",
    "HELP : ステアポイント切替の逆送り用のキーを設定します",
    "HELP : フレア（赤外線誘導の欺瞞装置）を発射するキーを設定します",
};

// A key line: its row, its text and where it sits below the block origin.
struct KeyLineText {
  // Indexes KeyCodes and is compared with Cursor, so it is the settings row and not the position
  // in this table; the value rows 26, 27, 32, 35 and 44 are absent because Draw handles them
  // separately.
  std::int32_t row;
  const char* format;
  std::int32_t y;
};

// Draw passes each format exactly one argument, the key's name, so every entry needs one %s and no
// other conversion.
constexpr KeyLineText kKeyLineTexts[] = {
    {15, "Foward             : %s", 140},  {16, "Backward           : %s", 160},
    {17, "LeftSlide          : %s", 180},  {18, "RighttSlide        : %s", 200},
    {19, "GearUp             : %s", 260},  {20, "GearDown           : %s", 280},
    {21, "Slide              : Turn L/R + %s", 300},
    {22, "GearUp             : %s", 360},  {23, "GearDown           : %s", 380},
    {24, "LeftSlide          : %s", 400},  {25, "RighttSlide        : %s", 420},
    {28, "Up                 : %s", 580},  {29, "Down               : %s", 600},
    {30, "Left               : %s", 620},  {31, "Right              : %s", 640},
    {33, "Turret turn        : Turn L/R + %s", 720},
    {34, "Key                : %s", 780},  {36, "Change weapon      : %s", 860},
    {37, "Select GUN         : %s", 900},  {38, "Select MG          : %s", 920},
    {39, "Select RP          : %s", 940},  {40, "Select ATM         : %s", 960},
    {41, "Select RADAR       : %s", 980},  {42, "Key                : %s", 1040},
    {43, "Toggle key         : %s", 1100}, {45, "Change zoom mode   : %s", 1180},
    {46, "Cyclic key         : %s", 1240}, {47, "Cyclic key(Reverse): %s", 1260},
    {48, "Key                : %s", 1320},
};

// Section and sub-block titles of the key part: text, x, y below the origin.
struct Caption {
  const char* text;
  std::int32_t x, y;
};

constexpr Caption kKeyCaptions[] = {
    {"MOVE", 60, 100},
    {"For FPS like keys", 100, 120},
    {"For traditional keys", 100, 240},
    {"For Gear&Slide keys", 100, 340},
    {"GEAR MODE", 100, 460},
    {"[ moving control style in jump. ]", 100, 480},
    {"TURN", 60, 540},
    {"For turn keys", 100, 560},
    {"TURRET TURN", 60, 680},
    {"For turret turn keys", 100, 700},
    {"FIRE WEAPON", 60, 760},
    {"CHANGE WEAPONS", 60, 820},
    {"For weapon chaging cyclic key", 100, 840},
    {"For short cut keys", 100, 880},
    {"JUMP BOOST / DESCENT", 60, 1020},
    {"FLIR", 60, 1080},
    {"ZOOM", 60, 1140},
    {"For zoom toggle key", 100, 1160},
    {"CHANGE STEER POINT", 60, 1220},
    {"FLAIR", 60, 1300},
};

bool InRange(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

unsigned int White() { return GetColor(255, 255, 255); }
unsigned int Pink() { return GetColor(255, 200, 200); }
unsigned int Grey() { return GetColor(100, 100, 100); }

// The page origin for the row under the cursor.
std::int32_t PageOrigin(std::int32_t cursor) {
  // The bands must stay in ascending order of last_row, which is inclusive: the first one that is
  // not below the cursor decides the page. Cursor 15 passes over 2, 4, 6, 9 and 13, stops at 18
  // and gives -600. The page therefore jumps between fixed positions and does not scroll line by
  // line.
  struct Band {
    std::int32_t last_row, y;
  };
  constexpr Band kBands[] = {{2, 80},     {4, -100},   {6, -140},   {9, -300},
                             {13, -500},  {18, -600},  {26, -800},  {31, -1000},
                             {34, -1100}, {41, -1300}, {43, -1500}, {48, -1560}};
  for (const Band& b : kBands)
    if (cursor <= b.last_row) return b.y;
  // Reached only by a cursor past the last band; it keeps the last page.
  return -1560;
}

}  // namespace

bool CubSettings_CL::StartUpRowsShown() const {
  return Root && (Root->Director.SelectMission.ClearedMask & kMissionTenCleared) != 0;
}

// ---- input ----

void CubSettings_CL::OnKeysPressed(std::uint32_t) { RepeatCounter = 0; }

// OnKeysPressed sets the counter to 0, so the 11th held call is the first to act as a release. The
// counter then goes back to 9, and every second call after that acts again: the 13th, the 15th and
// so on. The reset also keeps the 8-bit counter from wrapping.
void CubSettings_CL::OnKeysHeld(std::uint32_t word) {
  ++RepeatCounter;
  if (RepeatCounter > 10) {
    RepeatCounter = 9;
    OnKeysReleased(word);
  }
}

// Cancel and Decide on a value row both end here, so leaving the screen this way has no variant
// that discards the changes. Root is used unchecked: OnKeysReleased has tested it before the call.
void CubSettings_CL::Leave() {
  // Leaving always saves; an unwritable file keeps the settings in force.
  WriteConfigFile();
  Root->Director.SetState(CubSceneState::Title);
}

void CubSettings_CL::OnKeysReleased(std::uint32_t word) {
  // The input that ended a capture may still arrive as a key word, and would then move the cursor
  // or start the next capture. Words are dropped until the counter is more than two past
  // CaptureEnd: after a capture at frame 100, frames 101 and 102 are ignored and 103 acts again.
  if (!Root || Capturing || FrameCounter <= CaptureEnd + 2) return;
  if (word & CubInputBits::Cancel) {
    Leave();
    return;
  }
  if (word & CubInputBits::Decide) {
    if (IsKeyRow(Cursor)) {
      // From here Update polls for the input, and the key and analog handlers return early until
      // it has stored one. Cancel is ignored in that time too, so here only a captured code ends
      // the wait.
      Capturing = 1;
      return;
    }
    Leave();
    return;
  }
  // These tests do not exclude each other. A word with both a cursor bit and a slide bit moves
  // first and then changes the value of the row it arrived at.
  if (word & CubInputBits::Forward) CursorUp();
  if (word & CubInputBits::Backward) CursorDown();
  if (word & CubInputBits::SlideLeft) DecreaseValue(Cursor);
  if (word & CubInputBits::SlideRight) IncreaseValue(Cursor);
}

void CubSettings_CL::OnAnalogInput(std::int32_t x, std::int32_t y, std::uint8_t) {
  // While a key is awaited the cursor stays on the row that receives it.
  if (!Root || Capturing) return;
  // Movement adds up over calls until it reaches 100 either way. Three calls with y = 40 give 40,
  // 80 and 120, and the third moves the cursor down. The step clears both sums, so the surplus 20
  // is lost, and an x sum that had also reached 100 is gone before its own test: a cursor move
  // takes precedence over a value change.
  AnalogX += x;
  AnalogY += y;
  if (AnalogY <= -100) CursorUp();
  if (AnalogY >= 100) CursorDown();
  if (AnalogX <= -100) DecreaseValue(Cursor);
  if (AnalogX >= 100) IncreaseValue(Cursor);
  // Each notch is one cursor step, positive notches going up. The clamp bounds the loops at 1000
  // steps, however large the count is.
  const std::int32_t wheel = std::clamp(Root->Director.WheelNotches, -1000, 1000);
  for (std::int32_t n = wheel; n < 0; ++n) CursorDown();
  for (std::int32_t n = wheel; n > 0; --n) CursorUp();
}

// The tests run from the highest rows to the lowest because one skip can land on another row that
// is left out. With Move at Mouse, going up from 27 gives 26, then 21, then 18, then 14, all in
// one call. In another order the cursor could stop on a crossed-out row.
void CubSettings_CL::CursorUp() {
  --Cursor;
  AnalogX = 0;
  AnalogY = 0;
  if (!StartUpRowsShown() && InRange(Cursor, 10, 12)) Cursor = 9;
  if (Zoom != CubSwitchStyle::Toggle && Cursor == 45) Cursor = 44;
  if (Weapon != CubSwitchStyle::Toggle && Cursor == 36) Cursor = 35;
  if (Turret != CubAimStyle::Key && Cursor == 33) Cursor = 32;
  if (Turn != CubAimStyle::Key && InRange(Cursor, 28, 31)) Cursor = 27;
  if (Move != CubMoveStyle::GearSlide) {
    // Row 26, the gear mode, belongs to both TrdType and GearSlide, so it is skipped only when
    // neither is chosen; rows 22-25 belong to GearSlide alone.
    if (Move != CubMoveStyle::TrdType && Cursor == 26) Cursor = 21;
    if (InRange(Cursor, 22, 25)) Cursor = 21;
  }
  if (Move != CubMoveStyle::TrdType && InRange(Cursor, 19, 21)) Cursor = 18;
  if (Move != CubMoveStyle::FpsLike && InRange(Cursor, 15, 18)) Cursor = 14;
  // Wrapping comes last, and no style leaves out row 48, so the row it lands on needs no further
  // test.
  if (Cursor < 0) Cursor = kRows - 1;
}

// The mirror image of CursorUp: the tests run from the lowest rows to the highest, so that skips
// chain downwards. With Move at Mouse, going down from 14 gives 15, 19, 22, 26 and then 27. Both
// methods and the crossed-out blocks in Draw must agree on which rows a style leaves out.
void CubSettings_CL::CursorDown() {
  ++Cursor;
  AnalogX = 0;
  AnalogY = 0;
  if (!StartUpRowsShown() && InRange(Cursor, 10, 12)) Cursor = 13;
  if (Move != CubMoveStyle::FpsLike && InRange(Cursor, 15, 18)) Cursor = 19;
  if (Move != CubMoveStyle::TrdType && InRange(Cursor, 19, 21)) Cursor = 22;
  if (Move != CubMoveStyle::GearSlide) {
    if (InRange(Cursor, 22, 25)) Cursor = 26;
    if (Move != CubMoveStyle::TrdType && Cursor == 26) Cursor = 27;
  }
  if (Turn != CubAimStyle::Key && InRange(Cursor, 28, 31)) Cursor = 32;
  if (Turret != CubAimStyle::Key && Cursor == 33) Cursor = 34;
  if (Weapon != CubSwitchStyle::Toggle && Cursor == 36) Cursor = 37;
  if (Zoom != CubSwitchStyle::Toggle && Cursor == 45) Cursor = 46;
  if (Cursor >= kRows) Cursor = 0;
}

void CubSettings_CL::DecreaseValue(std::int32_t row) { ChangeValue(row, -1); }
void CubSettings_CL::IncreaseValue(std::int32_t row) { ChangeValue(row, 1); }

// The switch picks the field and its limit, and the step is applied once below. Key rows match no
// case: value stays null and nothing is changed, but the analog sums are still cleared, so a
// sideways push does not carry over to the next row.
void CubSettings_CL::ChangeValue(std::int32_t row, std::int32_t step) {
  AnalogX = 0;
  AnalogY = 0;
  std::uint8_t* value = nullptr;
  std::int32_t largest = 0;
  // A switch row takes its value from the direction alone, left for 0 and right for 1, so a stored
  // value above 1 is also brought back into range. The other rows add the step and clamp to
  // 0..largest.
  bool switch_row = false;
  bool volume = false;
  switch (row) {
    case 0: value = &Reverse, switch_row = true; break;
    case 1: value = &YawRevs, switch_row = true; break;
    case 2: value = &AnalogR, switch_row = true; break;
    case 5: value = &FullScr, switch_row = true; break;
    case 6: value = &RealSe, switch_row = true; break;
    case 10: value = &Boot, switch_row = true; break;
    case 11: value = &Hint, switch_row = true; break;
    case 12: value = &BColor, switch_row = true; break;
    case 26: value = &GearMod, switch_row = true; break;
    case 3: value = &MouseSp, largest = 9; break;
    case 4: value = &DlsSp, largest = 9; break;
    case 7: value = &SeVol, largest = 9, volume = true; break;
    case 8: value = &VoiVol, largest = 9, volume = true; break;
    case 9: value = &BgmVol, largest = 9, volume = true; break;
    case 13: value = &WingMod, largest = 2; break;
    case 14: value = &Move, largest = 5; break;
    case 27: value = &Turn, largest = 3; break;
    case 32: value = &Turret, largest = 3; break;
    case 35: value = &Weapon, largest = 1; break;
    case 44: value = &Zoom, largest = 1; break;
    default: break;
  }
  if (value) {
    // Kept so that the sample plays only on a real change: a step right at volume 9 clamps back to
    // 9 and stays silent.
    const std::uint8_t before = *value;
    if (switch_row)
      *value = step < 0 ? 0 : 1;
    else
      *value = static_cast<std::uint8_t>(std::clamp<std::int32_t>(*value + step, 0, largest));
    // The sample is heard at the level just chosen, whichever volume it is.
    if (volume && *value != before && Root) {
      Root->SoundManager.SeLevel = *value;
      Root->SoundManager.PlaySe(kSampleSound, 0, 255, -1);
    }
  }
  // A style change alters which rows are active, and so which shared codes count as duplicates,
  // even though no key code has changed.
  MarkDuplicateKeys();
}

// ---- key capture ----

std::int32_t CubSettings_CL::CapturedCode() {
  // Pad buttons come first and return at once, so they win over keys, mouse and sticks. The lowest
  // set bit decides: bit 0 gives code 270 and bit 31 gives 301, just below the stick codes that
  // start at 302.
  const int pad = GetJoypadInputState(DX_INPUT_PAD1);
  if (pad != 0) {
    for (int b = 0; b < 32; ++b)
      if (pad & (1 << b)) return 270 + b;
  }
  std::int32_t code = 0;
  char keys[256] = {};
  GetHitKeyStateAll(keys);
  // The lowest key code that is down and has a name is taken. A key without a name is passed over,
  // so a capture cannot assign something the page could not show.
  for (int k = 0; k < 256; ++k) {
    if (keys[k] && CubKeyName(k)[0] != '\0') {
      code = k;
      break;
    }
  }
  // The mouse counts only when no named key is down. The cases match a single button, so two
  // buttons held together fit none of them and leave the code at 0.
  if (code == 0) {
    switch (GetMouseInput()) {
      case MOUSE_INPUT_LEFT: code = 260; break;
      case MOUSE_INPUT_RIGHT: code = 261; break;
      case MOUSE_INPUT_MIDDLE: code = 262; break;
      default: break;
    }
  }
  // A deflected stick wins over anything pressed in the same frame.
  int x = 0, y = 0;
  GetJoypadAnalogInput(&x, &y, DX_INPUT_PAD1);
  // Later tests overwrite earlier ones. With the left stick at x = 700, y = -600 the code is first
  // 303 and then 304, and a deflected right stick replaces either.
  if (x <= -kStickThreshold) code = 302;
  if (x >= kStickThreshold) code = 303;
  if (y <= -kStickThreshold) code = 304;
  if (y >= kStickThreshold) code = 305;
  // Cleared so that the left stick's values cannot pass the right stick's tests below.
  x = y = 0;
  GetJoypadAnalogInputRight(&x, &y, DX_INPUT_PAD1);
  if (y <= -kStickThreshold) code = 306;
  if (y >= kStickThreshold) code = 307;
  if (x <= -kStickThreshold) code = 308;
  if (x >= kStickThreshold) code = 309;
  return code;
}

void CubSettings_CL::Update() {
  // Counts outside a capture as well, because OnKeysReleased measures the pause after a capture
  // with it.
  ++FrameCounter;
  if (!Capturing) return;
  const std::int32_t code = CapturedCode();
  if (code == 0) return;
  // Cursor still names the row where Decide was pressed: OnKeysReleased starts a capture only on a
  // key row, and both input handlers leave the cursor alone while Capturing is set.
  KeyCodes[Cursor] = code;
  Capturing = 0;
  CaptureEnd = FrameCounter;
  MarkDuplicateKeys();
}

// ---- the page ----

void CubSettings_CL::Draw() {
  DrawGraph(0, 0, Background, 0);
  const bool start_up = StartUpRowsShown();
  std::int32_t y0 = PageOrigin(Cursor);
  // The three start-up blocks push everything below them down by 180, so the pages from row 14 on
  // move up by 200 to match. For row 14, y0 is -800 and p is -800 + 660 + 180 = 40, which puts the
  // MOVE row at y 140; without those blocks y0 is -600, p is 60 and the row is at 160.
  if (start_up && Cursor >= 14) y0 -= 200;

  const unsigned int white = White();
  auto chosen_colour = [&](std::int32_t row) {
    return Cursor == row ? Pink() : GetColor(70, 40, 40);
  };
  // A row of two to three named choices.
  auto choices = [&](std::int32_t row, std::int32_t y, std::uint8_t value,
                     std::initializer_list<const char*> names,
                     std::initializer_list<std::int32_t> xs) {
    // Names and positions are walked in step, so xs needs at least as many entries as names. A
    // value beyond the names highlights none of them.
    auto x = xs.begin();
    std::uint8_t i = 0;
    for (const char* name : names) {
      DrawString(*x, y, name, i == value ? chosen_colour(row) : Grey());
      ++x;
      ++i;
    }
  };
  auto digits = [&](std::int32_t row, std::int32_t y, std::uint8_t value) {
    for (int d = 0; d <= 9; ++d) {
      char text[2] = {static_cast<char>('0' + d), '\0'};
      DrawString(320 + 28 * d, y, text, d == value ? chosen_colour(row) : Grey());
    }
  };
  auto two = [&](std::int32_t row, std::int32_t y, std::uint8_t value, const char* a,
                 const char* b) { choices(row, y, value, {a, b}, {320, 480}); };

  // Rows 0-9.
  DrawString(40, y0, "PITCH CONTROL", white);
  two(0, y0 + 20, Reverse, "NORMAL", "REVERSE");
  DrawString(40, y0 + 60, "YAW CONTROL", white);
  two(1, y0 + 80, YawRevs, "NORMAL", "REVERSE");
  DrawString(40, y0 + 120, "ADJUST RIGHT ANALOG KEY (JOYPAD)", white);
  DrawString(40, y0 + 140, "[ swap the vertical for horizontal input keys. ]", white);
  two(2, y0 + 160, AnalogR, "NORMAL", "SWAP");
  DrawString(40, y0 + 200, "MOUSE/ANALOG KEY SPEED", white);
  DrawString(60, y0 + 220, "( 0 : SLOW  9 : FAST )", white);
  digits(3, y0 + 220, MouseSp);
  DrawString(40, y0 + 280, "DLS MOUSE/ANALOG KEY SPEED", white);
  DrawString(60, y0 + 300, "( 0 : SLOW  9 : FAST )", white);
  digits(4, y0 + 300, DlsSp);
  DrawString(40, y0 + 360, "FULL SCREEN", white);
  two(5, y0 + 380, FullScr, "NO", "YES");
  DrawString(40, y0 + 420, "SOUND EFFECT", white);
  two(6, y0 + 440, RealSe, "NORMAL", "REAL");
  const char* volume_note = "( 0 : OFF   9 : MAX )";
  DrawString(40, y0 + 480, "SE VOLUME", white);
  DrawString(60, y0 + 500, volume_note, white);
  digits(7, y0 + 500, SeVol);
  DrawString(40, y0 + 540, "VOICE VOLUME", white);
  DrawString(60, y0 + 560, volume_note, white);
  digits(8, y0 + 560, VoiVol);
  DrawString(40, y0 + 600, "MUSIC VOLUME", white);
  DrawString(60, y0 + 620, volume_note, white);
  digits(9, y0 + 620, BgmVol);

  // The running origin for everything after row 9. The y values in kKeyCaptions, kKeyLineTexts,
  // style and cross are all relative to its final value, after the start-up blocks have been
  // added.
  std::int32_t p = y0 + 660;
  if (start_up) {
    DrawString(40, p, "BOOT DEMO", white);
    two(10, p + 20, Boot, "OFF", "ON");
    p += 60;
    DrawString(40, p, "DISPLAY HINT (BOOT DEMO)", white);
    two(11, p + 20, Hint, "OFF", "ON");
    p += 60;
    DrawString(40, p, "LIGHTING COLOR (BOOT DEMO)", white);
    two(12, p + 20, BColor, "ORANGE", "BLUE");
    p += 60;
  }
  DrawString(40, p, "ZUZI12(ZO-1) wing status (when running on the ground)", white);
  choices(13, p + 20, WingMod, {"AUTO", "CLOSE", "OPEN"}, {320, 420, 520});
  DrawString(40, p + 60, "KEY ASSIGN", white);

  // The key part.
  for (const Caption& c : kKeyCaptions) DrawString(c.x, p + c.y, c.text, white);
  // A style row shows its one chosen value, in brackets under the cursor.
  auto style = [&](std::int32_t row, std::int32_t y, std::uint8_t value,
                   std::initializer_list<const char*> names, const char* brackets) {
    // The size test keeps an out-of-range value from reading past the list; such a row shows no
    // name.
    if (value < names.size()) DrawString(320, p + y, names.begin()[value], chosen_colour(row));
    if (Cursor == row) DrawString(302, p + y, brackets, Grey());
  };
  style(14, 100, Move,
        {"  FpsLike", "Traditional", "  AnalogL", "  AnalogR", "  Mouse", "Gear&Slide"},
        "<             >");
  choices(26, p + 500, GearMod, {"SLAVE", "TRADITIONAL"}, {320, 450});
  // The array behind the list lives as long as this variable, so both style calls below can read
  // it.
  const std::initializer_list<const char*> kAimNames = {"  Key", "AnalogL", "AnalogR",
                                                            " Mouse"};
  style(27, 540, Turn, kAimNames, "<         >");
  style(32, 680, Turret, kAimNames, "<         >");
  style(35, 820, Weapon, {"CyclicKey", "MouseWheel"}, "<            >");
  style(44, 1140, Zoom, {"ToggleKey", "MouseWheel"}, "<            >");
  for (const KeyLineText& line : kKeyLineTexts) {
    const std::int32_t y = p + line.y;
    char text[96];
    // snprintf cuts a long line to fit the buffer and still ends it with a NUL.
    std::snprintf(text, sizeof text, line.format, CubKeyName(KeyCodes[line.row]));
    DrawString(130, y, text, white);
    const std::int32_t code = KeyCodes[line.row];
    // The working table may hold codes outside the marks array, so the range is tested before the
    // index is used. Code 0 is no key and gets no tag, however many rows have it. Marks belong to
    // codes and not to rows, so a row left out by its style also shows the tag if two active rows
    // share its code.
    if (code > 0 && code < kMarkCount && DuplicateMarks[code])
      DrawString(10, y, "DUPLICATION", GetColor(255, 0, 0));
    if (Cursor == line.row) {
      const bool wide = line.row == 21 || line.row == 33 || InRange(line.row, 36, 41) ||
                        line.row == 45;
      DrawString(wide ? 525 : 430, y, "<-", Pink());
    }
  }
  // Blocks the styles leave out are crossed out.
  auto cross = [&](std::int32_t top, std::int32_t bottom) {
    // Blend mode is drawing state that lasts beyond this call, hence the reset at the end;
    // otherwise the following blocks and the title bar would be drawn with it. At 200 of 255 the
    // crossed-out text still shows faintly through.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
    DrawBox(5, p + top, 635, p + bottom, GetColor(50, 0, 0), 1);
    DrawLine(5, p + top, 635, p + bottom, GetColor(255, 0, 0), 1);
    DrawLine(635, p + top, 5, p + bottom, GetColor(255, 0, 0), 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  };
  // These conditions repeat the skips in CursorUp and CursorDown. If only one side is changed, the
  // cursor can rest on a crossed-out block or pass over a usable one.
  if (Move != CubMoveStyle::FpsLike) cross(120, 220);
  if (Move != CubMoveStyle::TrdType) cross(240, 320);
  if (Move != CubMoveStyle::GearSlide) cross(340, 440);
  if (Move != CubMoveStyle::TrdType && Move != CubMoveStyle::GearSlide) cross(460, 520);
  if (Turn != CubAimStyle::Key) cross(560, 660);
  if (Turret != CubAimStyle::Key) cross(700, 740);
  if (Weapon != CubSwitchStyle::Toggle) cross(840, 880);
  if (Zoom != CubSwitchStyle::Toggle) cross(1160, 1200);

  // The title bar.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 220);
  // Drawn after the page, since the page origin is often negative and its rows would otherwise run
  // through the title.
  DrawBox(0, 0, 640, 35, GetColor(10, 10, 10), 1);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawString(10, 10, "CONFIGURATIONS", GetColor(150, 200, 160));

  if (Capturing) {
    DrawBox(220, 215, 420, 265, GetColor(60, 60, 60), 1);
    DrawBox(220, 215, 420, 265, Pink(), 0);
    DrawString(234, 232, "INPUT SOMETHING KEY", Pink());
  }

  // The help bar, with a soft edge above it.
  const unsigned int bar = GetColor(5, 5, 70);
  DrawBox(0, 445, 640, 480, bar, 1);
  // The range test comes before the lookup in kHelp; a cursor outside the rows gives an empty
  // line.
  const char* help = Cursor >= 0 && Cursor < kRows ? kHelp[Cursor] : "";
  const unsigned int black = GetColor(0, 0, 0);
  // Four black copies, each one pixel off to one side, give the white text an outline.
  DrawString(9, 455, help, black);
  DrawString(11, 455, help, black);
  DrawString(10, 454, help, black);
  DrawString(10, 456, help, black);
  DrawString(10, 455, help, white);
  // Each pair is a top edge and an opacity. The strips are 3 pixels high and join up: 442-445 at
  // 200, 439-442 at 150 and 436-439 at 100, fading upwards from the bar's top at 445.
  constexpr std::int32_t kStrips[3][2] = {{442, 200}, {439, 150}, {436, 100}};
  for (const auto& strip : kStrips) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, strip[1]);
    DrawBox(0, strip[0], 640, strip[0] + 3, bar, 1);
  }
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
