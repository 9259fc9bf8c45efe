/*
 * Runs a screen with two lists under one cursor, background pictures to view and machines to use
 * with a colour scheme, and keeps the unlock flags that open their rows. Init loads the pictures,
 * reads the flags from ./sp_save.dat and copies them to the Director. The input handlers then move
 * the cursor or the colour, and each such step reloads the preview. Decide on an open picture row
 * makes that picture the background and starts the viewer; on an open machine row it writes the
 * kind and, for all but kind 3, the colour into the Director. Flags, Cursor and ColourIndex are
 * the state that the handlers and Draw share.
 */
#include "Control/Scene/cub_special.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <string>

#include "Control/cub_input_bits.h"
#include "Control/cub_object_factory.h"
#include "Control/Files/cub_player_file.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

constexpr char kUnlockFile[] = "./sp_save.dat";
// The bits 0x100 to 0x1000 of the five machine rows that can be locked; LoadUnlocks sets them
// together when the Director opens all machines.
constexpr std::uint32_t kMachineBits = 0x1f00;
constexpr std::uint8_t kViewerStart = 15;

struct Row {
  const char* text;
  std::uint32_t bit;  // 0: always open
  const char* picture;
};

// Position matters twice. Rows before kFirstMachineRow need a picture for the viewer, and the rows
// from there on must follow the order of the machine kinds, because the kind is computed as row -
// kFirstMachineRow.
constexpr Row kRowTable[CubSpecial_CL::kRows] = {
    {"タイトル画面・背景", 0, "./Res/images/title_nologo.bmp"},
    {"戦闘結果表示画面・背景", 0, "./Res/images/result_bg.bmp"},
    {"ミッション１～３・ランキング画面（１）", 0x1, "./Res/images/record_bg01a.bmp"},
    {"ミッション１～３・ランキング画面（２）", 0x1, "./Res/images/record_bg01b.bmp"},
    {"ミッション４～６・ランキング画面（１）", 0x2, "./Res/images/record_bg02a.bmp"},
    {"ミッション４～６・ランキング画面（２）", 0x2, "./Res/images/record_bg02b.bmp"},
    {"ミッション７～９・ランキング画面（１）", 0x4, "./Res/images/record_bg03a.bmp"},
    {"ミッション７～９・ランキング画面（２）", 0x4, "./Res/images/record_bg03b.bmp"},
    {"ミッション１０～１１・ランキング画面（１）", 0x8, "./Res/images/record_bg04a.bmp"},
    {"ミッション１０～１１・ランキング画面（２）", 0x8, "./Res/images/record_bg04b.bmp"},
    {"サバイバル・ランキング画面（１）", 0x10, "./Res/images/record_survival01.bmp"},
    {"サバイバル・ランキング画面（２）", 0x10, "./Res/images/record_survival02.bmp"},
    {"サバイバル・ランキング画面（３）", 0x10, "./Res/images/record_survival03.bmp"},
    {"サバイバル・ランキング画面（４）", 0x10, "./Res/images/record_survival04.bmp"},
    {"サバイバル・ランキング画面（５）", 0x10, "./Res/images/record_survival05.bmp"},
    {"ＣＧギャラリー／Ｍ１９Ａ１・ランキング画面", 0x10000, "./Res/images/record_bg05.bmp"},
    {"ＣＧギャラリー／ＶＷ－１・ランキング画面", 0x20000, "./Res/images/record_bg06.bmp"},
    {"１２式装甲歩行戦闘車", 0, nullptr},
    {"ヤークトパンター歩行戦闘車", 0x100, nullptr},
    {"ＡＨ６４Ｄロングボウ・アパッチ", 0x200, nullptr},
    {"８２式指揮通信車", 0x400, nullptr},
    {"Ｍ１９Ａ１ブルータルクラブ", 0x800, nullptr},
    {"ＶＷ－１", 0x1000, nullptr},
};

// The highest colour index of each kind. Index 0 is valid for every kind and stands for the _auto
// picture, except for kind 3, which has a single picture and so nothing to choose.
constexpr std::int32_t kLargestColour[CubSpecial_CL::kMachineKinds] = {45, 20, 13, 0, 26, 45};

// Picture number of (kind, index >= 1); the Type-12 and the ZO-1 share schemes.
std::int32_t PictureNumber(std::int32_t kind, std::int32_t index) {
  // Kinds 0 and 5 offer the same 45 pictures, each with its own group first. For kind 0, index
  // 1..35 gives 0..34 and 36..45 gives 500..509; for kind 5, 1..10 gives 500..509 and 11..45 gives
  // 0..34.
  switch (kind) {
    case 0: return index <= 35 ? index - 1 : 500 + index - 36;
    case 1: return 100 + index - 1;
    case 2: return 200 + index - 1;
    case 4: return 400 + index - 1;
    case 5: return index <= 10 ? 500 + index - 1 : index - 11;
    default: return 300;
  }
}

void PlaySe(CubSystemManager_CL* root, std::int32_t id) {
  if (root) root->SoundManager.PlaySe(id, 0, 255, -1);
}

// The handle must be -1 or a live picture on entry. Freeing the old one first lets Init run again
// without leaking pictures.
void Reload(std::int32_t& handle, const char* file) {
  if (handle != -1) DeleteGraph(handle);
  handle = LoadGraphWithFallback(file);
}

// Going back to -1 makes a second Drop harmless and tells Draw that there is no preview.
void Drop(std::int32_t& handle) {
  if (handle != -1) DeleteGraph(handle);
  handle = -1;
}

}  // namespace

CubSpecial_CL::~CubSpecial_CL() {
  Drop(Background);
  Drop(LockIcon);
  Drop(Preview);
  Drop(PreviewFrameOn);
  Drop(PreviewFrameOff);
}

const char* CubSpecial_CL::RowText(std::int32_t row) {
  return row >= 0 && row < kRows ? kRowTable[row].text : "";
}

const char* CubSpecial_CL::GalleryPicture(std::int32_t row) {
  return row >= 0 && row < kFirstMachineRow ? kRowTable[row].picture : nullptr;
}

// A row outside the table gives 0, which RowUnlocked reads as open, so callers have to keep the
// row in range themselves.
std::uint32_t CubSpecial_CL::RowUnlockBit(std::int32_t row) {
  return row >= 0 && row < kRows ? kRowTable[row].bit : 0;
}

std::int32_t CubSpecial_CL::LargestColour(std::int32_t kind) {
  return kind >= 0 && kind < kMachineKinds ? kLargestColour[kind] : 0;
}

const char* CubSpecial_CL::PreviewName(std::int32_t kind, std::int32_t index, char* buffer,
                                       int size) {
  // An empty name is the answer for an unknown kind or index, and LoadPreview then shows no
  // picture. Kind 2 with index 0 gives color_select200_auto.bmp; kind 5 with index 12 has picture
  // number 1 and gives color_select001.bmp. The buffer needs room for at least the NUL.
  buffer[0] = '\0';
  if (kind < 0 || kind >= kMachineKinds) return buffer;
  if (kind == 3) {
    std::snprintf(buffer, size, "./res/gui/color/color_select300.bmp");
  } else if (index == 0) {
    std::snprintf(buffer, size, "./res/gui/color/color_select%03d_auto.bmp", kind * 100);
  } else if (index > 0 && index <= kLargestColour[kind]) {
    std::snprintf(buffer, size, "./res/gui/color/color_select%03d.bmp", PictureNumber(kind, index));
  }
  return buffer;
}

bool CubSpecial_CL::RowUnlocked(std::int32_t row) const {
  const std::uint32_t bit = RowUnlockBit(row);
  return bit == 0 || (Flags & bit) != 0;
}

void CubSpecial_CL::LoadPreview(std::int32_t kind, std::int32_t index) {
  char name[64];
  PreviewName(kind, index, name, sizeof name);
  if (name[0] == '\0') {
    Drop(Preview);
    return;
  }
  const std::int32_t handle = LoadGraphWithFallback(name);
  Drop(Preview);
  Preview = handle;
}

void CubSpecial_CL::LoadPreviewZuzi12(std::int32_t index) { LoadPreview(0, index); }
void CubSpecial_CL::LoadPreviewJagdPanther(std::int32_t index) { LoadPreview(1, index); }
void CubSpecial_CL::LoadPreviewAh64d(std::int32_t index) { LoadPreview(2, index); }
// The index is ignored, since kind 3 has one picture whatever the colour.
void CubSpecial_CL::LoadPreviewCcvType82(std::int32_t) { LoadPreview(3, 0); }
void CubSpecial_CL::LoadPreviewV19e1(std::int32_t index) { LoadPreview(4, index); }
void CubSpecial_CL::LoadPreviewVw1(std::int32_t index) { LoadPreview(5, index); }

namespace {

// A 10-character field converted as a decimal number: leading blanks, a sign,
// then digits up to the first other character. `clean` when nothing else
// stands in the field and the value fits 32 bits, as the game writes it.
std::uint32_t FieldNumber(const char* field, bool* clean) {
  // The caller must supply 10 readable characters. Ten digits cannot overflow the 64-bit sum, so
  // the range test afterwards is reliable: "4294967295" is clean, while "4294967296" is not and
  // comes back as 0. A negative number wraps on return, -1 becoming 4294967295.
  std::size_t i = 0;
  while (i < 10 && (field[i] == ' ' || field[i] == '\t')) ++i;
  bool negative = false;
  if (i < 10 && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  const std::size_t digits_from = i;
  std::int64_t value = 0;
  while (i < 10 && field[i] >= '0' && field[i] <= '9') value = value * 10 + (field[i++] - '0');
  if (negative) value = -value;
  *clean = i == 10 && i > digits_from && value >= -2147483648LL && value <= 0xFFFFFFFFLL;
  return static_cast<std::uint32_t>(value);
}

// Gives the player-file code the same verdict that LoadUnlocks reaches, an empty string meaning no
// fault.
std::string UnlockFault(const std::string& bytes) {
  return CubSpecial_CL::ParseUnlocks(bytes).fault;
}

// One line of at most 255 characters and its line end.
constexpr std::size_t kUnlockFileBytes = 256;
constexpr CubPlayerFile_CL::Format kUnlockFormat{kUnlockFileBytes, UnlockFault};

}  // namespace

CubSpecial_CL::UnlockFileContents CubSpecial_CL::ParseUnlocks(std::string_view bytes) {
  UnlockFileContents out;
  // One line of at most 255 characters; its text ends at a NUL.
  const std::size_t newline = bytes.find('\n');
  std::string_view line = bytes.substr(0, newline == std::string_view::npos ? bytes.size()
                                                                          : newline + 1);
  // The cut to 255 comes before the search for a NUL and the trimming of line ends, so the length
  // tested below counts only text from the first line.
  line = line.substr(0, 255);
  line = line.substr(0, line.find('\0'));
  // Both LF and CR LF line ends.
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  // Two fields of exactly 10 characters, or no flags at all.
  if (line.size() < 20) {
    out.fault = "shorter than two 10-character numbers";
    return out;
  }
  // Set as soon as both fields are present, even if a fault follows; LoadUnlocks uses it to decide
  // about the machine bits.
  out.whole = true;
  bool a_clean = false, b_clean = false;
  const std::uint32_t a = FieldNumber(line.data(), &a_clean);
  const std::uint32_t b = FieldNumber(line.data() + 10, &b_clean);
  // SaveUnlocks writes the flags and their complement, which have no bit in common: flags 3 are
  // stored with 4294967292. A bit set in both numbers means the pair does not belong together, and
  // the return comes before any flag is taken over.
  if ((a & b) != 0) {
    out.fault = "the numbers share a bit";
    return out;
  }
  // Taken before the remaining checks, so an untidy number or extra bytes are reported as a fault
  // without costing the player the unlocks.
  out.flags = a;
  if (!a_clean || !b_clean)
    out.fault = "not two 10-digit numbers";
  else if (bytes.size() > kUnlockFileBytes)
    out.fault = "more than " + std::to_string(kUnlockFileBytes) + " bytes";
  // Past the numbers only line ends: a write would drop anything else.
  else if (bytes.find_first_not_of("\r\n", 20) != std::string_view::npos)
    out.fault = "more after the two 10-digit numbers";
  return out;
}

void CubSpecial_CL::LoadUnlocks() {
  const bool all_machines = Root && Root->Director.AllMachinesOpen();
  const CubPlayerFile_CL::Contents file = CubPlayerFile_CL::ReadHead(kUnlockFile, kUnlockFileBytes);
  // A file the game cannot read leaves the flags it holds.
  if (!file.found) {
    // A missing file means nothing has been unlocked yet, so the flags are cleared; an unreadable
    // one may still hold unlocks.
    if (!file.unreadable) Flags = 0;
    if (all_machines) Flags |= kMachineBits;
    return;
  }
  const UnlockFileContents read = ParseUnlocks(file.bytes);
  Flags = read.flags;
  if (!read.fault.empty())
    CubPlayerFile_CL::NoteDamaged(kUnlockFile, read.fault,
                                  read.flags ? "the unlocks " + std::to_string(read.flags)
                                             : std::string("no unlocks"));
  // A first line too short for both numbers leaves whole unset, and the machine bits are then not
  // added.
  if (read.whole && all_machines) Flags |= kMachineBits;
}

// Returns the bits gained by this save, for example 0x2 when Flags was 0x1 and flags is 0x3. A
// return of 0 means nothing new, saving switched off, or a failed write.
std::uint32_t CubSpecial_CL::SaveUnlocks(std::uint32_t flags) {
  if (!Root || Root->Director.SavingOff()) return 0;
  char line[32];
  // Padding to 10 digits gives ParseUnlocks its fixed fields: 257 is written as 0000000257
  // followed by 4294967038. The line takes 21 characters and a NUL, which fits the buffer.
  std::snprintf(line, sizeof line, "%010u%010u\n", flags, ~flags);
  if (!CubPlayerFile_CL::WriteWhole(kUnlockFile, std::string(line), &kUnlockFormat)) return 0;
  // Must be worked out before Flags is overwritten. After a failed write Flags is unchanged, so
  // the same bits still count as new at the next save.
  const std::uint32_t fresh = flags & ~Flags;
  Flags = flags;
  return fresh;
}

void CubSpecial_CL::Init(CubSystemManager_CL* root) {
  Root = root;
  Reload(Background, "./res/gui/stepmetal.bmp");
  PlateShown = 1;
  Reload(LockIcon, "./Res/gui/lock.bmp");
  Drop(Preview);
  Reload(PreviewFrameOn, "./res/gui/color/color_select_box_on.bmp");
  Reload(PreviewFrameOff, "./res/gui/color/color_select_box_off.bmp");
  // Needs Root, set above, to ask the Director about the machines, and has to come before the
  // flags are copied to the Director.
  LoadUnlocks();
  if (Root) {
    Root->Director.UnlockFlags = Flags;
    Root->Director.NewUnlocks = 0;
  }
  Cursor = 0;
  ColourIndex = 0;
  AnalogX = 0;
  AnalogY = 0;
  RepeatCounter = 0;
  Viewer = 0;
  if (Root) LoadPreview(Root->Director.MachineKind, Root->Director.MachineColour);
}

void CubSpecial_CL::ReloadPreviewForCursor() {
  // ColourIndex must already belong to the row under the cursor. On a picture row the preview goes
  // back to the machine and colour in use.
  if (Cursor >= kFirstMachineRow)
    LoadPreview(Cursor - kFirstMachineRow, ColourIndex);
  else if (Root)
    LoadPreview(Root->Director.MachineKind, Root->Director.MachineColour);
}

void CubSpecial_CL::CursorUp() {
  Cursor = Cursor == 0 ? kRows - 1 : Cursor - 1;
  AnalogX = 0;
  AnalogY = 0;
  // The row of the machine in use starts at the colour in use, so Decide there changes nothing by
  // accident; any other row starts at index 0.
  ColourIndex = Root && Cursor == kFirstMachineRow + Root->Director.MachineKind
                    ? Root->Director.MachineColour
                    : 0;
  ReloadPreviewForCursor();
}

void CubSpecial_CL::CursorDown() {
  Cursor = Cursor == kRows - 1 ? 0 : Cursor + 1;
  AnalogX = 0;
  AnalogY = 0;
  ColourIndex = Root && Cursor == kFirstMachineRow + Root->Director.MachineKind
                    ? Root->Director.MachineColour
                    : 0;
  ReloadPreviewForCursor();
}

void CubSpecial_CL::PreviousColour(std::int32_t row) {
  // Cleared before the row test, so sideways movement on a picture row does not build up and
  // change a colour later.
  AnalogX = 0;
  AnalogY = 0;
  if (row < kFirstMachineRow || row >= kRows) return;
  PlaySe(Root, 20);
  const std::int32_t kind = row - kFirstMachineRow;
  // Wraps downwards: for kind 1 the step from 0 goes to 20, and NextColour goes from 20 back to 0.
  // Kind 3 stays at 0 but still plays the sound.
  ColourIndex = ColourIndex <= 0 ? kLargestColour[kind] : ColourIndex - 1;
  LoadPreview(kind, ColourIndex);
}

void CubSpecial_CL::NextColour(std::int32_t row) {
  AnalogX = 0;
  AnalogY = 0;
  if (row < kFirstMachineRow || row >= kRows) return;
  PlaySe(Root, 20);
  const std::int32_t kind = row - kFirstMachineRow;
  ColourIndex = ColourIndex >= kLargestColour[kind] ? 0 : ColourIndex + 1;
  LoadPreview(kind, ColourIndex);
}

void CubSpecial_CL::OnKeysPressed(std::uint32_t) { RepeatCounter = 0; }

void CubSpecial_CL::OnKeysHeld(std::uint32_t word) {
  // Without this, holding Decide would open and close the picture again and again through the
  // repeats.
  if (Viewer != 0) return;
  ++RepeatCounter;
  if (RepeatCounter > 10) {
    RepeatCounter = 9;
    OnKeysReleased(word);
  }
}

void CubSpecial_CL::OnKeysReleased(std::uint32_t word) {
  if (!Root) return;
  CubGameDirector_CL& d = Root->Director;
  if (Viewer != 0) {
    if (word & (CubInputBits::Decide | CubInputBits::Cancel)) Viewer = 0;
    return;
  }
  if (word & CubInputBits::Cancel) {
    d.SetState(CubSceneState::Title);
    return;
  }
  if (word & CubInputBits::Decide) {
    if (Cursor < kFirstMachineRow) {
      if (RowUnlocked(Cursor)) {
        // The picture replaces the plate for good, not just while it is viewed: with PlateShown at
        // 0, Draw keeps it as a dimmed backdrop after the viewer closes, until Init loads the
        // plate again.
        Reload(Background, kRowTable[Cursor].picture);
        Viewer = kViewerStart;
        PlateShown = 0;
      } else {
        PlaySe(Root, 26);
      }
    } else if (!RowUnlocked(Cursor)) {
      PlaySe(Root, 26);
    } else {
      const std::uint8_t kind = static_cast<std::uint8_t>(Cursor - kFirstMachineRow);
      if (kind <= 2) {
        // Tested before MachineKind is overwritten, so that choosing the current machine again,
        // perhaps only for another colour, leaves LastMission alone.
        if (kind != d.MachineKind) d.LastMission = 255;
        d.MachineKind = kind;
        d.MachineColour = static_cast<std::uint8_t>(ColourIndex);
      } else if (kind == 3) {
        // MachineColour keeps its old value, as this kind has no colours.
        d.MachineKind = kind;
      } else {
        d.MachineKind = kind;
        d.MachineColour = static_cast<std::uint8_t>(ColourIndex);
      }
      PlaySe(Root, 19);
    }
  }
  if (word & CubInputBits::Forward) CursorUp();
  if (word & CubInputBits::Backward) CursorDown();
  if (word & CubInputBits::SlideLeft) PreviousColour(Cursor);
  if (word & CubInputBits::SlideRight) NextColour(Cursor);
}

void CubSpecial_CL::OnAnalogInput(std::int32_t x, std::int32_t y, std::uint8_t) {
  if (Viewer != 0 || !Root) return;
  AnalogX += x;
  AnalogY += y;
  if (AnalogY <= -100) CursorUp();
  if (AnalogY >= 100) CursorDown();
  if (AnalogX <= -100) PreviousColour(Cursor);
  if (AnalogX >= 100) NextColour(Cursor);
  const std::int32_t wheel = Root->Director.WheelNotches;
  // Every notch is a full cursor step including its preview load; positive notches go up.
  for (std::int32_t n = wheel; n < 0; ++n) CursorDown();
  for (std::int32_t n = wheel; n > 0; --n) CursorUp();
}

void CubSpecial_CL::Draw() {
  SetDrawBlendMode(0, 0);
  if (PlateShown) {
    SetDrawBright(150, 150, 150);
    DrawGraph(0, 0, Background, 0);
  } else if (Viewer != 0) {
    // The brightness follows from the viewer count: 15 gives 255 - 210 = 45 and 1 gives the full
    // 255. The setting outlasts this call, so it is put back to 255 before the early return.
    const int bright = 255 - 15 * (Viewer - 1);
    SetDrawBright(bright, bright, bright);
    DrawGraph(0, 0, Background, 1);
    SetDrawBright(255, 255, 255);
    return;
  } else {
    SetDrawBright(50, 50, 50);
    DrawGraph(0, 0, Background, 1);
  }
  SetDrawBright(255, 255, 255);
  const unsigned int pink = GetColor(255, 200, 200);
  const unsigned int dark_red = GetColor(70, 40, 40);
  const unsigned int grey = GetColor(50, 50, 50);
  const unsigned int white = GetColor(255, 255, 255);
  static const char kLocked[] = "？？？？？？？？";
  const bool on_machine = Cursor >= kFirstMachineRow;
  // On a machine row the page moves up by 200, which brings the machine rows from y 460-560 to
  // 260-360.
  const int y0 = on_machine ? -160 : 40;
  if (on_machine) {
    // A locked machine gets the other frame and no preview, so its look is not given away.
    if (RowUnlocked(Cursor)) {
      if (Preview != -1) {
        DrawGraph(0, 0, PreviewFrameOn, 1);
        DrawGraph(0, 0, Preview, 1);
      }
    } else {
      DrawGraph(0, 0, PreviewFrameOff, 1);
    }
  }
  DrawString(20, y0, "ＣＧギャラリー", white);
  for (int i = 0; i < kFirstMachineRow; ++i) {
    const int y = y0 + 30 + 20 * i;
    const unsigned int colour = i == Cursor ? pink : grey;
    if (RowUnlocked(i)) {
      DrawString(60, y, kRowTable[i].text, colour);
    } else {
      DrawGraph(40, y, LockIcon, 1);
      DrawString(60, y, kLocked, colour);
    }
  }
  DrawString(20, y0 + 390, "使用機体", white);
  const std::int32_t in_use = Root ? Root->Director.MachineKind : 0;
  for (int k = 0; k < kMachineKinds; ++k) {
    const int row = kFirstMachineRow + k;
    const int y = y0 + 420 + 20 * k;
    const bool open = RowUnlocked(row);
    // The cursor's colour comes first, then the dark red of the machine in use, which is shown
    // only if its row is open.
    const unsigned int colour = row == Cursor ? pink : (open && k == in_use ? dark_red : grey);
    if (open) {
      DrawString(60, y, kRowTable[row].text, colour);
    } else {
      DrawGraph(40, y, LockIcon, 1);
      DrawString(60, y, kLocked, colour);
    }
  }
  // Drawn last because the moved-up page runs beneath it: with y0 at -160, picture row 7 lies at y
  // 10, inside the 35-pixel bar. Modes 1 and 0 are alpha and no blending.
  SetDrawBlendMode(1, 150);
  DrawBox(0, 0, 640, 35, grey, 1);
  SetDrawBlendMode(0, 0);
  DrawString(10, 10, "SPECIAL OPTIONS", GetColor(150, 160, 200));
}
