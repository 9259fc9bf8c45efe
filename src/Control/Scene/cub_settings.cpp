#include "Control/Scene/cub_settings.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "Control/Scene/cub_key_name_table.h"
#include "Control/Files/cub_player_file.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

constexpr char kConfigFile[] = "./config.dat";
constexpr char kBackgroundFile[] = "./res/gui/punchmetal.bmp";
// Every file key is the name padded to 7 characters and a colon.
constexpr std::size_t kKeyLength = 8;
// Longer lines are read in pieces, each taken as a line of its own.
constexpr int kLineBuffer = 256;

// A setting line of the file. A value that is a word is read by the first word
// it begins with; one without words is a single digit 0..9.
struct SettingLine {
  const char* key;
  std::uint8_t CubSettings_CL::*field;
  std::uint8_t initial;
  const char* const* words;  // indexed by value; null for a digit
  std::uint8_t word_count;
  std::uint8_t unknown;      // value of a word that matches none
  std::int8_t other_word;    // word written for a value past the list; -1: no line
};

constexpr const char* kBoolWords[] = {"False", "True"};
constexpr const char* kColorWords[] = {"0", "1"};
constexpr const char* kWingWords[] = {"Auto", "Close", "Open"};
constexpr const char* kMoveWords[] = {"FpsLike", "TrdType", "AnalogL",
                                      "AnalogR", "Mouse",   "Gear&Slide"};
constexpr const char* kGearWords[] = {"Slave", "TrdType"};
constexpr const char* kAimWords[] = {"Key", "AnalogL", "AnalogR", "Mouse"};
constexpr const char* kSwitchWords[] = {"Toggle", "MouseWheel"};

constexpr SettingLine Bool(const char* key, std::uint8_t CubSettings_CL::*field,
                           std::uint8_t initial) {
  return {key, field, initial, kBoolWords, 2, 0, 0};
}
constexpr SettingLine Digit(const char* key, std::uint8_t CubSettings_CL::*field,
                            std::uint8_t initial) {
  return {key, field, initial, nullptr, 0, 0, -1};
}

// In the order the file is written.
constexpr SettingLine kSettingLines[] = {
    Bool("Reverse:", &CubSettings_CL::Reverse, 0),
    Bool("YawRevs:", &CubSettings_CL::YawRevs, 0),
    Digit("MouseSp:", &CubSettings_CL::MouseSp, 4),
    Digit("DlsSp  :", &CubSettings_CL::DlsSp, 4),
    Bool("AnalogR:", &CubSettings_CL::AnalogR, 0),
    Bool("FullScr:", &CubSettings_CL::FullScr, 0),
    Bool("RealSe :", &CubSettings_CL::RealSe, 1),
    Digit("SeVol  :", &CubSettings_CL::SeVol, 7),
    Digit("VoiVol :", &CubSettings_CL::VoiVol, 7),
    Digit("BgmVol :", &CubSettings_CL::BgmVol, 7),
    Bool("Boot   :", &CubSettings_CL::Boot, 1),
    Bool("Hint   :", &CubSettings_CL::Hint, 1),
    {"BColor :", &CubSettings_CL::BColor, 0, kColorWords, 2, 1, 1},
    {"WingMod:", &CubSettings_CL::WingMod, CubWingMode::Auto, kWingWords, 3, 0, 2},
    {"Move   :", &CubSettings_CL::Move, CubMoveStyle::FpsLike, kMoveWords, 6, 5, -1},
    {"GearMod:", &CubSettings_CL::GearMod, 0, kGearWords, 2, 0, 1},
    {"Turn   :", &CubSettings_CL::Turn, CubAimStyle::Mouse, kAimWords, 4, 3, -1},
    {"Turret :", &CubSettings_CL::Turret, CubAimStyle::Key, kAimWords, 4, 3, -1},
    {"Weapon :", &CubSettings_CL::Weapon, CubSwitchStyle::Toggle, kSwitchWords, 2, 1, -1},
    {"Zoom   :", &CubSettings_CL::Zoom, CubSwitchStyle::MouseWheel, kSwitchWords, 2, 1, -1},
};
static_assert(std::size(kSettingLines) == 20);

// A key row of the file, in the order the file is written.
struct KeyLine {
  const char* key;
  std::int32_t row;
  std::int32_t initial;  // key code
};

constexpr KeyLine kKeyLines[] = {
    {"FpsKey1:", 15, 17},  {"FpsKey2:", 16, 31}, {"FpsKey3:", 17, 30}, {"FpsKey4:", 18, 32},
    {"OldKey1:", 19, 0},   {"OldKey2:", 20, 0},  {"OldKey3:", 21, 0},  {"GarSld1:", 22, 0},
    {"GarSld2:", 23, 0},   {"GarSld3:", 24, 0},  {"GarSld4:", 25, 0},  {"TrnKey1:", 28, 0},
    {"TrnKey2:", 29, 0},   {"TrnKey3:", 30, 0},  {"TrnKey4:", 31, 0},  {"TrtKey1:", 33, 261},
    {"AtkKey1:", 34, 260}, {"WpnKey1:", 36, 262}, {"WpnKey2:", 37, 2},  {"WpnKey3:", 38, 3},
    {"WpnKey4:", 39, 4},   {"WpnKey5:", 40, 5},  {"WpnKey6:", 41, 6},  {"JnpKey1:", 42, 42},
    {"FliKey1:", 43, 45},  {"ZomKey1:", 45, 0},  {"StrKey1:", 46, 46}, {"StrKey2:", 47, 47},
    {"FlaKey1:", 48, 16},
};
static_assert(std::size(kKeyLines) == 29);
static_assert(CubSettings_CL::kRows == CubSystemManager_CL::kKeyRows);


// Whether a row counts for the duplicate marks under the working styles. The
// turning rows count under every turn style, so a clash with them shows even
// while turning is on the mouse.
bool CountsForDuplicates(const CubSettings_CL& s, std::int32_t row) {
  if (!CubSettings_CL::IsKeyRow(row)) return false;
  if (row >= 15 && row <= 18) return s.Move == CubMoveStyle::FpsLike;
  if (row >= 19 && row <= 21) return s.Move == CubMoveStyle::TrdType;
  if (row >= 22 && row <= 25) return s.Move == CubMoveStyle::GearSlide;
  if (row == 33) return s.Turret == CubAimStyle::Key;
  if (row == 36) return s.Weapon == CubSwitchStyle::Toggle;
  if (row == 45) return s.Zoom == CubSwitchStyle::Toggle;
  return true;
}

// Leading blanks and a sign are taken; at most three characters count, so a
// hand-edited "2601" reads as 260.
std::int32_t ParseKeyCode(const char* value) {
  char digits[4] = {};
  std::memcpy(digits, value, std::min<std::size_t>(std::strlen(value), 3));
  return static_cast<std::int32_t>(std::strtol(digits, nullptr, 10));
}

std::uint8_t ParseWord(const SettingLine& line, const char* value) {
  for (std::uint8_t i = 0; i < line.word_count; ++i)
    if (std::strncmp(value, line.words[i], std::strlen(line.words[i])) == 0) return i;
  return line.unknown;
}

// One line (or piece of a long line) of the file; anything that is not a known
// key followed by its value leaves the settings as they are.
void ReadLine(CubSettings_CL& s, char* line) {
  std::size_t length = std::strlen(line);
  // LF or CR LF, or none on the last line.
  while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
    line[--length] = '\0';
  if (length < kKeyLength) return;
  const char* value = line + kKeyLength;
  for (const SettingLine& setting : kSettingLines) {
    if (std::strncmp(line, setting.key, kKeyLength) != 0) continue;
    if (!setting.words) {
      // Anything but a digit keeps the value held.
      if (value[0] >= '0' && value[0] <= '9')
        s.*setting.field = static_cast<std::uint8_t>(value[0] - '0');
    } else {
      s.*setting.field = ParseWord(setting, value);
    }
    return;
  }
  for (const KeyLine& key : kKeyLines) {
    if (std::strncmp(line, key.key, kKeyLength) != 0) continue;
    s.KeyCodes[key.row] = ParseKeyCode(value);
    return;
  }
}

bool WriteLines(std::FILE* f, const CubSettings_CL& s) {
  bool ok = true;
  for (const SettingLine& setting : kSettingLines) {
    const std::uint8_t value = s.*setting.field;
    if (!setting.words) {
      ok = std::fprintf(f, "%s%d\n", setting.key, value > 9 ? 9 : value) > 0 && ok;
      continue;
    }
    const int word = value < setting.word_count ? value : setting.other_word;
    if (word < 0) continue;
    ok = std::fprintf(f, "%s%s\n", setting.key, setting.words[word]) > 0 && ok;
  }
  for (const KeyLine& key : kKeyLines)
    ok = std::fprintf(f, "%s%d\n", key.key, s.KeyCodes[key.row]) > 0 && ok;
  return ok && !std::ferror(f);
}


}  // namespace

CubSettings_CL::CubSettings_CL() { SetDefaults(); }

bool CubSettings_CL::IsKeyRow(std::int32_t row) {
  for (const KeyLine& line : kKeyLines)
    if (line.row == row) return true;
  return false;
}

CubSettings_CL::~CubSettings_CL() {
  if (Background != -1) DeleteGraph(Background);
}

void CubSettings_CL::SetDefaults() {
  for (const SettingLine& setting : kSettingLines) this->*setting.field = setting.initial;
  for (std::int32_t& code : KeyCodes) code = 0;
  for (const KeyLine& key : kKeyLines) KeyCodes[key.row] = key.initial;
}

void CubSettings_CL::Init(CubSystemManager_CL* root) {
  Root = root;
  FrameCounter = 0;
  CaptureEnd = 0;
  Cursor = 0;
  AnalogX = 0;
  AnalogY = 0;
  Capturing = 0;
  RepeatCounter = 0;
  SetDefaults();
  if (Background != -1) DeleteGraph(Background);
  Background = LoadGraphWithFallback(kBackgroundFile);
  ReadConfigFile();
  MarkDuplicateKeys();
}

void CubSettings_CL::Hold() {
  HeldValues held;
  for (std::size_t i = 0; i < std::size(kSettingLines); ++i)
    held.settings[i] = this->*kSettingLines[i].field;
  std::copy(std::begin(KeyCodes), std::end(KeyCodes), held.keys);
  Held = held;
}

void CubSettings_CL::TakeHeld() {
  if (!Held) {
    SetDefaults();
    return;
  }
  for (std::size_t i = 0; i < std::size(kSettingLines); ++i)
    this->*kSettingLines[i].field = Held->settings[i];
  std::copy(std::begin(Held->keys), std::end(Held->keys), KeyCodes);
}

void CubSettings_CL::ReadConfigFile() {
  CubPlayerFile_CL::Reading file = CubPlayerFile_CL::OpenToRead(kConfigFile, "r");
  // Without the file's values the game still needs its controls: the values
  // held this run, or the defaults, go into force.
  if (!file.unreadable && file.file) {
    char line[kLineBuffer];
    while (std::fgets(line, sizeof line, file.file)) ReadLine(*this, line);
    CubPlayerFile_CL::FinishReading(&file, kConfigFile);
  } else if (!file.unreadable) {
    kit::NoteMissingFile(kConfigFile);
  }
  if (file.unreadable)
    TakeHeld();  // also drops what a read that failed halfway took
  else
    Hold();
  ApplySettings();
}

void CubSettings_CL::WriteConfigFile() {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* f = open_memstream(&text, &size);
  if (!f) return;
  const bool ok = WriteLines(f, *this);
  const bool closed = std::fclose(f) == 0;
  const bool written = ok && closed && CubPlayerFile_CL::WriteWhole(kConfigFile, text, size);
  std::free(text);
  // A file the game may not replace still leaves the player's choices in
  // force until the game ends; a failed write keeps the old ones.
  if (!written && !CubPlayerFile_CL::IsUnreadable(kConfigFile)) return;
  Hold();
  ApplySettings();
}

void CubSettings_CL::ApplySettings() {
  if (!Root) return;
  CubSystemManager_CL& root = *Root;
  root.PitchReverse = Reverse;
  root.YawReverse = YawRevs;
  root.MouseSpeed = MouseSp;
  root.DlsSpeed = DlsSp;
  root.SwapRightStick = AnalogR;
  root.FullScreen = FullScr;
  root.SoundManager.RealSe = RealSe;
  root.SoundManager.SeLevel = SeVol;
  root.SoundManager.VoiceLevel = VoiVol;
  root.SoundManager.MusicLevel = BgmVol;
  root.BootOn = Boot;
  root.HintOn = Hint;
  root.BlueCockpit = BColor;
  root.WingMode = WingMod;
  root.MoveStyle = Move;
  root.GearMode = GearMod;
  root.TurnStyle = Turn;
  root.TurretStyle = Turret;
  root.WeaponChangeStyle = Weapon;
  root.ZoomStyle = Zoom;
  // The main loop indexes the key buffer with these, so only named codes,
  // all inside it, go into force.
  for (int row = 0; row < kRows; ++row)
    root.KeyTable[row] = CubKeyName(KeyCodes[row])[0] != '\0' ? KeyCodes[row] : 0;
}

void CubSettings_CL::MarkDuplicateKeys() {
  bool seen[kMarkCount] = {};
  std::memset(DuplicateMarks, 0, sizeof DuplicateMarks);
  for (std::int32_t row = 0; row < kRows; ++row) {
    if (!CountsForDuplicates(*this, row)) continue;
    const std::int32_t code = KeyCodes[row];
    // A hand-edited code past the key buffer is no key: nothing to mark.
    if (code <= 0 || code >= kCubKeyCodeCount) continue;
    if (seen[code]) DuplicateMarks[code] = 1;
    seen[code] = true;
  }
}
